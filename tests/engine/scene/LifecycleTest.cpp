/*
 * Runs a real engine through creation, frames, activation, re-parenting, adoption and destruction,
 * and compares the component callbacks that result with exact ordered lists. Recorder components
 * append "tag.callback" strings through a global pointer, which the fixture aims at its own vector
 * for the length of a test. Take empties that vector, so an expectation covers only what happened
 * since the previous Take. Some callbacks run inside the call that causes them (AddComponent,
 * SetActive, SetParent, Adopt), others only inside Frame, and where a Take stands decides which of
 * the two a test proves.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace {

using engine::GameObject;

// Null outside a test body. TearDown clears it before the fixture's members are destroyed, so
// callbacks run by the engine's own teardown are dropped by Record.
std::vector<std::string>* gCalls = nullptr;

struct Recorder : engine::Component {
  std::string tag;
  explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
  void Record(const char* what) {
    if (gCalls) gCalls->push_back(tag + "." + what);
  }
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
};

// Throws on every Update, to show what happens to the component that follows it on the same
// object.
struct Thrower : engine::Component {
  void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public testing::Test {
 protected:
  void SetUp() override { gCalls = &calls_; }
  void TearDown() override { gCalls = nullptr; }
  // Hands over the log and leaves an empty one behind. Call it bare to discard setup noise.
  std::vector<std::string> Take() { return std::exchange(calls_, {}); }

  std::vector<std::string> calls_;
  engine::Engine engine_;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, FullLifeOfAComponent) {
  GameObject* go = GameObject::Create("go");
  go->AddComponent<Recorder>();
  // No frame has run yet: Awake and OnEnable come from AddComponent itself, while Start waits for
  // the first frame.
  EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"}));
  engine_.Frame(1 / 60.0f);
  EXPECT_EQ(Take(), (Calls{"r.Start", "r.Update", "r.LateUpdate"}));
  engine_.Frame(1 / 60.0f);
  EXPECT_EQ(Take(), (Calls{"r.Update", "r.LateUpdate"}));
  go->SetActive(false);
  engine_.Frame(1 / 60.0f);
  // This covers both SetActive and the frame after it, so it also proves that an inactive object
  // gets no Update.
  EXPECT_EQ(Take(), (Calls{"r.OnDisable"}));
  go->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"r.OnEnable"}));  // Awake and Start only once
  engine_.scene().Destroy(go);
  EXPECT_EQ(engine_.scene().FindByName("go"), nullptr);  // already gone for searches
  engine_.Frame(1 / 60.0f);
  EXPECT_EQ(Take(), (Calls{"r.OnDisable", "r.OnDestroy"}));  // no Update once destroyed
  EXPECT_TRUE(engine_.scene().roots().empty());
}

TEST_F(LifecycleTest, InactiveObjectsWaitForAwakeAndDestroyWithoutOnDestroy) {
  // The object is deactivated before the component is added. In the other order AddComponent would
  // run Awake at once and OnDestroy would be due later.
  GameObject* go = GameObject::Create("go");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  EXPECT_TRUE(Take().empty());
  engine_.scene().Destroy(go);
  engine_.Frame(1 / 60.0f);
  EXPECT_TRUE(Take().empty());  // never awoken: no OnDestroy
}

TEST_F(LifecycleTest, DetachedTreesComeAliveParentsFirstWhenAdopted) {
  auto root = GameObject::MakeDetached("root");
  root->AddComponent<Recorder>("root");
  auto child = GameObject::MakeDetached("child");
  child->AddComponent<Recorder>("child");
  engine_.scene().Adopt(std::move(child), nullptr);  // separate root, for contrast
  // Drops the separate root's Awake and OnEnable, so the list below holds only the root and kid
  // calls.
  Take();
  auto kid = GameObject::MakeDetached("kid");
  kid->AddComponent<Recorder>("kid");
  // Adopt takes ownership and leaves the local pointer empty, so the kid's parent has to be
  // reached through the returned pointer.
  GameObject* rootLive = engine_.scene().Adopt(std::move(root));
  engine_.scene().Adopt(std::move(kid), &rootLive->transform());
  EXPECT_EQ(Take(), (Calls{"root.Awake", "root.OnEnable", "kid.Awake", "kid.OnEnable"}));
}

TEST_F(LifecycleTest, UpdatesRunInSceneOrderDepthFirst) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>("a");
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Recorder>("b");
  // Created after b but placed under a, so its place in the list shows that tree order decides,
  // not creation order.
  GameObject* a1 = GameObject::Create("a1", &a->transform());
  a1->AddComponent<Recorder>("a1");
  engine_.Frame(1 / 60.0f);
  // The first frame also holds the Start calls; dropping it leaves a frame of pure updates. All
  // Update calls then precede the first LateUpdate.
  Take();
  engine_.Frame(1 / 60.0f);
  EXPECT_EQ(Take(), (Calls{"a.Update", "a1.Update", "b.Update", "a.LateUpdate", "a1.LateUpdate",
                           "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ExceptionEndsOnlyThatCallback) {
  engine::LogCapture log;
  GameObject* go = GameObject::Create("go");
  // Added before the Recorder, so its Update throws first; r.Update and r.LateUpdate in the same
  // frame show that the pass carries on.
  go->AddComponent<Thrower>();
  go->AddComponent<Recorder>();
  engine_.Frame(1 / 60.0f);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentSearchesHonourInactiveObjects) {
  GameObject* root = GameObject::Create("root");
  GameObject* hidden = GameObject::Create("hidden", &root->transform());
  hidden->AddComponent<Recorder>("h");
  hidden->SetActive(false);
  // Active itself, but under an inactive parent. A search down from the root skips it and "hidden"
  // unless true is passed, which finds both recorders.
  GameObject* deep = GameObject::Create("deep", &hidden->transform());
  auto* deepRec = deep->AddComponent<Recorder>("d");
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  // The upward search begins at the object itself, so it returns deep's own recorder and not the
  // one on "hidden".
  EXPECT_EQ(deep->GetComponentInParent<Recorder>(), deepRec);
  EXPECT_FALSE(deep->activeInHierarchy());
}

TEST_F(LifecycleTest, SurvivorsOutliveASceneLoad) {
  GameObject* keep = GameObject::Create("keep");
  GameObject::Create("drop");
  engine_.scene().DontDestroyOnLoad(keep);
  engine_.scene().LoadEmpty();
  // Checked without running a frame: the dropped root is out of the list as soon as LoadEmpty
  // returns.
  ASSERT_EQ(engine_.scene().roots().size(), 1u);
  EXPECT_EQ(engine_.scene().roots()[0].get(), keep);
}

TEST_F(LifecycleTest, TemplatesBuildFreshTreesAndUnknownPathsGiveNothing) {
  engine::Resources::RegisterTemplate("Prefabs/Thing", [] {
    auto go = GameObject::MakeDetached("Thing");
    go->AddComponent<Recorder>("t");
    return go;
  });
  const engine::Template* t = engine::Resources::LoadTemplate("Prefabs/Thing");
  ASSERT_NE(t, nullptr);
  GameObject* one = engine::Resources::Instantiate(*t, {1, 2, 3});
  GameObject* two = engine::Resources::Instantiate(*t);
  EXPECT_NE(one, two);
  EXPECT_EQ(one->transform().position(), (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(engine::Resources::LoadTemplate("Prefabs/Missing"), nullptr);
  // The path exists, but only as a template; asking for another type gives null.
  EXPECT_EQ(engine::Resources::Load<int>("Prefabs/Thing"), nullptr);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  GameObject* holder = GameObject::Create("holder");
  holder->SetActive(false);
  GameObject* item = GameObject::Create("item");
  item->AddComponent<Recorder>();
  Take();
  // The item's own active flag is never touched. Its state in the hierarchy changes with the
  // parent, and the callback runs inside SetParent. Moving back out enables it again without a
  // second Awake.
  item->transform().SetParent(&holder->transform());
  EXPECT_EQ(Take(), (Calls{"r.OnDisable"}));
  item->transform().SetParent(nullptr);
  EXPECT_EQ(Take(), (Calls{"r.OnEnable"}));
}

}  // namespace

namespace {

TEST_F(LifecycleTest, DetachedTreesAreBuiltWithAddChildAndComeAliveTogether) {
  auto root = GameObject::MakeDetached("root");
  GameObject* arm = root->CreateChild("arm");
  arm->transform().SetLocalPosition({0, 0, 2});
  arm->AddComponent<Recorder>("arm");
  // Set after the arm's offset, so the arm's world position must combine both even while detached:
  // (1, 0, 0) + (0, 0, 2) = (1, 0, 2).
  root->transform().SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(Take().empty());  // nothing runs while detached
  EXPECT_EQ(arm->transform().position(), (engine::Vec3{1, 0, 2}));
  GameObject* live = engine_.scene().Adopt(std::move(root));
  EXPECT_EQ(Take(), (Calls{"arm.Awake", "arm.OnEnable"}));
  GameObject* late = live->CreateChild("late");  // a live parent adopts at once
  late->AddComponent<Recorder>("late");
  EXPECT_EQ(Take(), (Calls{"late.Awake", "late.OnEnable"}));
  EXPECT_EQ(late->scene(), &engine_.scene());
}

}  // namespace
