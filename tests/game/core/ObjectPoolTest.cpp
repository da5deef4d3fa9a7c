/*
 * Checks how ObjectPool creates instances from registered templates, hands them out by key and
 * takes them back. The fixture's template counts its builds, so a test can tell a reused instance
 * from a new one. The usual path is GetObject, which registers an unknown key on first use, then
 * ReturnObject, which hides and resets the instance under the pool's holder and puts it on the
 * key's free list. Other tests cover missing and failing templates, objects the pool did not make,
 * and the pool's life, which begins with Init and ends with the engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/core/ObjectPool.h"
#include "game/core/PooledObjectMonoExtension.h"
#include "support/GameEngine.h"
#include "support/LoggableScope.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::ObjectPool;

constexpr const char* kBoard = "Prefabs/Paintboard";

// An engine with a pool and a template that counts how often it is built.
class ObjectPoolTest : public testing::Test {
 protected:
  ObjectPoolTest() {
    engine::Resources::RegisterTemplate(kBoard, [this] {
      // Counts each build, so an unchanged number proves that an instance was reused.
      ++builds_;
      auto root = GameObject::MakeDetached("Paintboard");
      // A scale other than 1 tells a fresh instance, which keeps 2, from a returned one, which is
      // reset to 1.
      root->transform().SetLocalScale(Vec3{2, 2, 2});
      return root;
    });
    pool_.Init();
  }

  const game::PooledObject& Entry(const std::string& key) const {
    const game::PooledObject* entry = pool_.Find(key);
    EXPECT_NE(entry, nullptr) << key;
    return *entry;
  }
  // The free list is optional and a key without one counts as 0 here. A test that needs the
  // difference has to look at freeList() itself.
  std::size_t FreeCount(const std::string& key) const {
    const auto& list = Entry(key).freeList();
    return list ? list->size() : 0;
  }

  testing_support::GameEngine engine_;
  // Declared after engine_ because the pool lives and dies with the engine, so the engine must be
  // there first.
  ObjectPool& pool_ = ObjectPool::GetInstance();
  int builds_ = 0;
};

TEST_F(ObjectPoolTest, InitMakesThePersistentHolder) {
  ASSERT_NE(pool_.parent(), nullptr);
  GameObject* holder = pool_.parent()->gameObject();
  EXPECT_EQ(holder->name(), "ObjectPool");
  EXPECT_EQ(holder->parent(), nullptr);
  // The same holder must still be found after the scene is replaced.
  engine_.scene().LoadEmpty();
  EXPECT_EQ(engine_.scene().FindByName("ObjectPool"), holder);
}

TEST_F(ObjectPoolTest, TheFirstRequestOfAKeyMakesExactlyOneInstance) {
  GameObject* board = pool_.GetObject(kBoard);

  ASSERT_NE(board, nullptr);
  EXPECT_EQ(builds_, 1);
  // The one instance built is already handed out, so nothing is left free.
  EXPECT_EQ(FreeCount(kBoard), 0u);
  EXPECT_EQ(Entry(kBoard).templatePath(), kBoard);
  // Objects are handed out inactive and still under the holder; the caller places and shows them.
  EXPECT_FALSE(board->activeSelf());
  EXPECT_EQ(&board->parent()->transform(), pool_.parent());
  EXPECT_TRUE(engine::math::Approximately(board->transform().localScale(), Vec3{2, 2, 2}))
      << "a fresh instance keeps the template's scale";
  // This component carries the key, which is how ReturnObject can be called with the object alone.
  const auto* tag = board->GetComponent<game::PooledObjectMonoExtension>();
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->GetKey(), kBoard);
}

TEST_F(ObjectPoolTest, RequestsWithNothingFreeMakeOneMoreEach) {
  GameObject* first = pool_.GetObject(kBoard);
  GameObject* second = pool_.GetObject(kBoard);
  EXPECT_NE(first, second);
  EXPECT_EQ(builds_, 2);
  EXPECT_EQ(FreeCount(kBoard), 0u);
}

TEST_F(ObjectPoolTest, TheLastInstanceGivenBackIsHandedOutFirst) {
  GameObject* a = pool_.GetObject(kBoard);
  GameObject* b = pool_.GetObject(kBoard);
  GameObject* c = pool_.GetObject(kBoard);
  pool_.ReturnObject(a);
  pool_.ReturnObject(b);
  pool_.ReturnObject(c);
  EXPECT_EQ(FreeCount(kBoard), 3u);

  // The free list works as a stack: after a, b, c go in, c comes out first, then b, then a, with
  // no further build.
  EXPECT_EQ(pool_.GetObject(kBoard), c);
  EXPECT_EQ(pool_.GetObject(kBoard), b);
  EXPECT_EQ(pool_.GetObject(kBoard), a);
  EXPECT_EQ(builds_, 3);
}

TEST_F(ObjectPoolTest, AGivenBackInstanceIsHiddenUnderTheHolderAndReset) {
  // Every property that the return should reset is changed first, and the parent is moved away
  // from the origin, so a leftover value would show.
  GameObject* level = GameObject::Create("Level");
  level->transform().SetPosition(Vec3{0, 0, 30});
  GameObject* board = pool_.GetObject(kBoard);
  board->transform().SetParent(&level->transform(), false);
  board->SetActive(true);
  board->transform().SetLocalPosition(Vec3{1, 2, 3});
  board->transform().SetLocalScale(Vec3{0.5f, 3, 1});
  board->transform().SetEulerAngles(Vec3{0, 180, 20});

  pool_.ReturnObject(board);

  EXPECT_FALSE(board->activeSelf());
  EXPECT_EQ(&board->parent()->transform(), pool_.parent());
  // This is the world position, so it also shows that the offset of Level no longer applies.
  EXPECT_TRUE(engine::math::Approximately(board->transform().position(), Vec3{0, 0, 0}));
  // The scale goes to 1, not back to the template's 2.
  EXPECT_TRUE(engine::math::Approximately(board->transform().localScale(), Vec3{1, 1, 1}));
  EXPECT_TRUE(engine::math::Approximately(board->transform().eulerAngles(), Vec3{0, 0, 0}));
  EXPECT_EQ(level->children().size(), 0u);
}

TEST_F(ObjectPoolTest, RegisteringMakesTheGivenNumberOfInstancesAtOnce) {
  struct Case {
    int asked;
    std::size_t made;
  };
  // Asking for 0 gives the default of five instances; other counts are taken as they are.
  const Case cases[] = {{0, 5}, {1, 1}, {3, 3}};
  for (const Case& c : cases) {
    // Each case needs a key of its own, because registering a known key again does nothing.
    const std::string key = "board-" + std::to_string(c.asked);
    builds_ = 0;
    pool_.RegisterObject(kBoard, key, c.asked);
    EXPECT_EQ(static_cast<std::size_t>(builds_), c.made) << c.asked;
    EXPECT_EQ(FreeCount(key), c.made) << c.asked;
    // The stored size is the number really made, so it is 5 when 0 was asked for.
    EXPECT_EQ(Entry(key).poolSize(), static_cast<int>(c.made)) << c.asked;
    for (GameObject* go : *Entry(key).freeList()) {
      EXPECT_FALSE(go->activeSelf());
      EXPECT_EQ(&go->parent()->transform(), pool_.parent());
    }
  }
}

TEST_F(ObjectPoolTest, RegisteringAKeyAgainChangesNothing) {
  engine::Resources::RegisterTemplate("Prefabs/Other",
                                      [] { return GameObject::MakeDetached("Other"); });
  pool_.RegisterObject(kBoard, "board", 2);
  // Neither another template nor another count changes a known key: the first registration wins,
  // and builds_ stays at 2.
  pool_.RegisterObject("Prefabs/Other", "board", 7);
  pool_.RegisterObject(kBoard, "board", 0);

  EXPECT_EQ(builds_, 2);
  EXPECT_EQ(FreeCount("board"), 2u);
  EXPECT_EQ(Entry("board").templatePath(), kBoard);
  EXPECT_EQ(pool_.GetObject("board")->name(), "Paintboard");
}

TEST_F(ObjectPoolTest, AKeyWithoutATemplateIsLoggedOnceAndYieldsNothing) {
  engine::LogCapture capture;
  {
    testing_support::LoggableScope loggable;
    // The first request stores an entry without a template and logs the line. Later requests, and
    // the explicit registration, find that entry and stay quiet.
    EXPECT_EQ(pool_.GetObject("Prefabs/Missing"), nullptr);
    EXPECT_EQ(pool_.GetObject("Prefabs/Missing"), nullptr);
    pool_.RegisterObject("Prefabs/Missing", "Prefabs/Missing", 3);
    EXPECT_EQ(pool_.GetObject("Prefabs/Missing"), nullptr);
  }
  EXPECT_EQ(capture.Count("<color=#FF0000>[PooledObject] : Prefab file can not found: "
                          "Prefabs/Missing</color>"),
            1);
  EXPECT_EQ(capture.lines().size(), 1u);
  // With no template there is no free list at all, which differs from an empty one.
  EXPECT_FALSE(Entry("Prefabs/Missing").freeList().has_value());
}

// An entry without a template still takes objects back under its key and hands them out
// again; once they are all out it has nothing to make more from, and says nothing more.
TEST_F(ObjectPoolTest, AKeyWithoutATemplateHandsOutOnlyWhatWasGivenBack) {
  testing_support::LoggableScope loggable;
  engine::LogCapture capture;
  EXPECT_EQ(pool_.GetObject("Prefabs/Missing"), nullptr);
  GameObject* stray = GameObject::Create("Stray");
  // The stray was not made by the pool and carries no key, so the key must be passed.
  pool_.ReturnObject(stray, "Prefabs/Missing");

  EXPECT_EQ(pool_.GetObject("Prefabs/Missing"), stray);
  EXPECT_EQ(pool_.GetObject("Prefabs/Missing"), nullptr);
  pool_.ReturnObject(stray, "Prefabs/Missing");
  EXPECT_EQ(pool_.GetObject("Prefabs/Missing"), stray);
  EXPECT_EQ(capture.lines().size(), 1u) << "only the missing template, once";
}

TEST_F(ObjectPoolTest, ObjectsThePoolDidNotMakeAreLeftAlone) {
  GameObject* hand = GameObject::Create("Hand");
  GameObject* copy = GameObject::Create("NailCopy", &hand->transform());
  copy->transform().SetLocalPosition(Vec3{0, 1, 0});

  // The copy has no pool component and no key is given, so its parent, state and position must
  // stay as they were. A null pointer is accepted and ignored.
  pool_.ReturnObject(copy);
  pool_.ReturnObject(nullptr);

  EXPECT_EQ(copy->parent(), hand);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_TRUE(engine::math::Approximately(copy->transform().localPosition(), Vec3{0, 1, 0}));
}

TEST_F(ObjectPoolTest, GivingBackToAnUnknownKeyIsLoggedAndLeavesTheObject) {
  GameObject* stray = GameObject::Create("Stray");
  engine::LogCapture capture;
  pool_.ReturnObject(stray, "Prefabs/Unknown");
  EXPECT_TRUE(capture.Contains("Prefabs/Unknown"));
  // With no entry to go back to, the object is neither hidden nor moved under the holder.
  EXPECT_EQ(stray->parent(), nullptr);
  EXPECT_TRUE(stray->activeSelf());
}

TEST_F(ObjectPoolTest, ATemplateThatFailsToBuildIsLoggedAndHandsOutNothing) {
  int attempts = 0;
  // The return type is spelled out because a body that only throws would otherwise be deduced as
  // returning void.
  engine::Resources::RegisterTemplate("Prefabs/Broken", [&]() -> std::unique_ptr<GameObject> {
    ++attempts;
    throw std::runtime_error("mesh missing");
  });
  engine::LogCapture capture;

  EXPECT_EQ(pool_.GetObject("Prefabs/Broken"), nullptr);
  EXPECT_EQ(pool_.GetObject("Prefabs/Broken"), nullptr);

  // The first request registers the key (one instance, which fails) and then finds nothing
  // free, so it tries once more; the second request tries once.
  EXPECT_EQ(attempts, 3);
  EXPECT_EQ(capture.Count("mesh missing"), 3);
  EXPECT_EQ(FreeCount("Prefabs/Broken"), 0u);
}

TEST_F(ObjectPoolTest, AFreeInstanceTheSceneDestroysLeavesItsFreeList) {
  GameObject* board = pool_.GetObject(kBoard);
  pool_.ReturnObject(board);
  engine_.scene().Destroy(board);
  // Destroy takes effect by the end of a frame, so one must run before the free list is checked.
  engine_.Frame(1 / 60.0f);

  EXPECT_EQ(FreeCount(kBoard), 0u);
  GameObject* fresh = pool_.GetObject(kBoard);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->IsDestroyed());
  // One build for the destroyed board and one for its replacement: the dead pointer was not handed
  // out again.
  EXPECT_EQ(builds_, 2);
}

TEST_F(ObjectPoolTest, InstancesAwakeWhenMadeAndAreEnabledOnlyWhenShown) {
  struct Probe : engine::Component {
    int* awakes;
    int* enables;
    Probe(int* a, int* e) : awakes(a), enables(e) {}
    void Awake() override { ++*awakes; }
    void OnEnable() override { ++*enables; }
  };
  int awakes = 0, enables = 0;
  engine::Resources::RegisterTemplate("Prefabs/Probe", [&] {
    auto root = GameObject::MakeDetached("Probe");
    root->AddComponent<Probe>(&awakes, &enables);
    return root;
  });
  GameObject* probe = pool_.GetObject("Prefabs/Probe");
  EXPECT_EQ(awakes, 1);
  // Taken as a baseline, so the test depends only on SetActive(true) adding exactly one enable.
  const int enablesWhenMade = enables;
  probe->SetActive(true);
  EXPECT_EQ(enables, enablesWhenMade + 1);
}

TEST(ObjectPoolLifetimeTest, UsingThePoolBeforeInitIsAnError) {
  // A plain TEST with its own engine, since the fixture would already have called Init.
  testing_support::GameEngine engine;
  EXPECT_THROW(ObjectPool::GetInstance().GetObject("Prefabs/Any"), std::logic_error);
}

TEST(ObjectPoolLifetimeTest, ThePoolGoesAwayWithTheEngine) {
  {
    testing_support::GameEngine engine;
    ObjectPool::GetInstance().Init();
  }
  // Leaving the block destroys the engine and the pool with it.
  EXPECT_EQ(ObjectPool::TryGetInstance(), nullptr);
  testing_support::GameEngine next;
  // The next engine starts with a pool that has not been initialised; the earlier Init does not
  // carry over.
  EXPECT_THROW(ObjectPool::GetInstance().GetObject("Prefabs/Any"), std::logic_error);
}

}  // namespace
