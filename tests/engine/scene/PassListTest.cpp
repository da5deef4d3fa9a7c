#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

// The scene keeps the components that Update and LateUpdate call in lists, changed as
// components and objects change instead of walking the tree every frame. These tests hold the
// lists to the order and the rules of a walk: roots in their order, depth first, an object's
// components before its children's, started, enabled, on active objects that are not
// destroyed.

namespace {

using engine::GameObject;
using Calls = std::vector<std::string>;
using Objects = std::vector<GameObject*>;

Calls* gCalls = nullptr;

// What the next Update of a given tag does (once), before it records itself.
std::function<void(const std::string&)> gDuringUpdate;

struct Both : engine::Component {
  std::string tag;
  explicit Both(std::string t) : tag(std::move(t)) {}
  void Update() override {
    if (gDuringUpdate) gDuringUpdate(tag);
    if (gCalls) gCalls->push_back(tag + ".U");
  }
  void LateUpdate() override {
    if (gCalls) gCalls->push_back(tag + ".L");
  }
};

// Inherits both callbacks without declaring them: still called.
struct Inherits : Both {
  using Both::Both;
};

struct UpdateOnly : engine::Component {
  std::string tag;
  explicit UpdateOnly(std::string t) : tag(std::move(t)) {}
  void Update() override {
    if (gCalls) gCalls->push_back(tag + ".U");
  }
};

struct LateOnly : engine::Component {
  std::string tag;
  explicit LateOnly(std::string t) : tag(std::move(t)) {}
  void LateUpdate() override {
    if (gCalls) gCalls->push_back(tag + ".L");
  }
};

struct Neither : engine::Component {};

class PassListTest : public testing::Test {
 protected:
  void SetUp() override { gCalls = &calls_; }
  void TearDown() override {
    gCalls = nullptr;
    gDuringUpdate = nullptr;
  }
  Calls Frame() {
    calls_.clear();
    engine_.Frame(1 / 60.0f);
    return std::exchange(calls_, {});
  }

  Calls calls_;
  engine::Engine engine_;
};

// ---- Order against a walk of the tree ----

// What a walk of the tree calls in the next frame: the Update calls, then the LateUpdate
// calls. Every enabled component of an active object is started by then (Start comes first in
// a frame, and none of these Starts changes anything).
void Walk(const GameObject& go, Calls& updates, Calls& lates) {
  if (!go.activeInHierarchy() || go.IsDestroyed()) return;
  for (const auto& c : go.components()) {
    if (!c->isActiveAndEnabled()) continue;  // enabled and not destroyed
    if (auto* b = dynamic_cast<const Both*>(c.get())) {
      updates.push_back(b->tag + ".U");
      lates.push_back(b->tag + ".L");
    } else if (auto* u = dynamic_cast<const UpdateOnly*>(c.get())) {
      updates.push_back(u->tag + ".U");
    } else if (auto* l = dynamic_cast<const LateOnly*>(c.get())) {
      lates.push_back(l->tag + ".L");
    }
  }
  for (const auto& child : go.children()) Walk(*child, updates, lates);
}

Calls Expected(const engine::Scene& scene) {
  Calls updates, lates;
  for (const auto& root : scene.roots()) Walk(*root, updates, lates);
  updates.insert(updates.end(), lates.begin(), lates.end());
  return updates;
}

void Collect(GameObject& go, std::vector<GameObject*>& out) {
  if (go.IsDestroyed()) return;
  out.push_back(&go);
  for (const auto& child : go.children()) Collect(*child, out);
}

// Seeded random changes of every kind the lists follow (new objects and components,
// enabling, activation, re-parenting, sibling order, both kinds of destroy), a frame after
// each few; every frame must call exactly what a walk of the tree would.
TEST_F(PassListTest, ListsFollowEveryChangeOfTheTree) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto pick = [&](std::size_t n) {
      return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    int serial = 0;
    for (int step = 0; step < 400; ++step) {
      std::vector<GameObject*> objects;
      for (const auto& root : engine_.scene().roots()) Collect(*root, objects);
      GameObject* target = objects.empty() ? nullptr : objects[pick(objects.size())];
      const std::size_t op = target == nullptr ? 0 : pick(10);
      const std::string tag = "c" + std::to_string(serial++);
      switch (op) {
        case 0:
        case 1: {
          engine::Transform* parent = (target && pick(3) != 0) ? &target->transform() : nullptr;
          GameObject::Create("o", parent)->AddComponent<Both>(tag);
          break;
        }
        case 2:
          switch (pick(4)) {
            case 0:
              target->AddComponent<UpdateOnly>(tag);
              break;
            case 1:
              target->AddComponent<LateOnly>(tag);
              break;
            case 2:
              target->AddComponent<Inherits>(tag);
              break;
            default:
              target->AddComponent<Neither>();
              break;
          }
          break;
        case 3:
          if (!target->components().empty()) {
            engine::Component* c = target->components()[pick(target->components().size())].get();
            c->SetEnabled(!c->enabled());
          }
          break;
        case 4:
          target->SetActive(!target->activeSelf());
          break;
        case 5: {
          GameObject* other = objects[pick(objects.size())];
          const bool toRoot = pick(4) == 0;
          if (toRoot || !other->transform().IsChildOf(target->transform())) {
            target->transform().SetParent(toRoot ? nullptr : &other->transform());
          }
          break;
        }
        case 6:
          target->transform().SetSiblingIndex(static_cast<int>(pick(4)));
          break;
        case 7:
          if (pick(3) == 0) engine_.scene().Destroy(target);
          break;
        case 8:
          if (!target->components().empty()) {
            engine_.scene().Destroy(target->components()[pick(target->components().size())].get());
          }
          break;
        default: {
          // A change after the destroy and before the sweep: a child of a destroyed object
          // moved out from under it runs on; one moved under it stops.
          GameObject* other = objects[pick(objects.size())];
          if (other->IsDestroyed() || target->IsDestroyed()) break;
          engine_.scene().Destroy(other);
          if (pick(2) == 0 && !other->transform().IsChildOf(target->transform())) {
            target->transform().SetParent(&other->transform());
          } else if (!other->children().empty()) {
            other->children()[0]->transform().SetParent(nullptr);
          }
          break;
        }
      }
      if (step % 3 == 2) {
        const Calls expected = Expected(engine_.scene());
        ASSERT_EQ(Frame(), expected) << "after step " << step;
      }
    }
    engine_.scene().DestroyAll();
  }
}

// ---- Changes made by a callback during the pass ----

// Roots a (child a1), b, c, then d (started once, then disabled); every component has both
// callbacks. One Update (`by`) changes the scene; the rest of this frame's Update pass runs
// from the list as it stood when the pass began, skipping what is no longer active and
// enabled; the next frame runs the changed scene.
struct DuringPass {
  const char* name;
  const char* by;
  std::function<void(engine::Scene&, Objects&)> change;
  Calls thisFrame;
  Calls nextFrame;
};

TEST_F(PassListTest, ChangesDuringAPassKeepTheOrderOfItsStart) {
  const DuringPass cases[] = {
      {"disable a later component",
       "a",
       [](engine::Scene&, Objects& o) { o[3]->components()[0]->SetEnabled(false); },
       {"a.U", "a1.U", "b.U"},
       {"a.U", "a1.U", "b.U"}},
      {"deactivate a later child",
       "a",
       [](engine::Scene&, Objects& o) { o[1]->SetActive(false); },
       {"a.U", "b.U", "c.U"},
       {"a.U", "b.U", "c.U"}},
      {"destroy a later object",
       "a",
       [](engine::Scene& s, Objects& o) { s.Destroy(o[2]); },
       {"a.U", "a1.U", "c.U"},
       {"a.U", "a1.U", "c.U"}},
      {"destroy a later component",
       "a",
       [](engine::Scene& s, Objects& o) { s.Destroy(o[2]->components()[0].get()); },
       {"a.U", "a1.U", "c.U"},
       {"a.U", "a1.U", "c.U"}},
      {"destroy its own object and child",
       "a",
       [](engine::Scene& s, Objects& o) { s.Destroy(o[0]); },
       {"a.U", "b.U", "c.U"},
       {"b.U", "c.U"}},
      {"enable a started component",
       "a",
       [](engine::Scene&, Objects& o) { o[4]->components()[0]->SetEnabled(true); },
       {"a.U", "a1.U", "b.U", "c.U"},
       {"a.U", "a1.U", "b.U", "c.U", "d.U"}},
      {"add a component",
       "a1",
       [](engine::Scene&, Objects& o) { o[2]->AddComponent<Both>("b2"); },
       {"a.U", "a1.U", "b.U", "c.U"},
       {"a.U", "a1.U", "b.U", "b2.U", "c.U"}},
      {"re-parent a later root under an earlier one",
       "a1",
       [](engine::Scene&, Objects& o) { o[3]->transform().SetParent(&o[0]->transform()); },
       {"a.U", "a1.U", "b.U", "c.U"},
       {"a.U", "a1.U", "c.U", "b.U"}},
      {"re-parent an earlier root under a later one",
       "b",
       [](engine::Scene&, Objects& o) { o[0]->transform().SetParent(&o[3]->transform()); },
       {"a.U", "a1.U", "b.U", "c.U"},
       {"b.U", "c.U", "a.U", "a1.U"}},
      {"move a later root first",
       "a",
       [](engine::Scene&, Objects& o) { o[3]->transform().SetAsFirstSibling(); },
       {"a.U", "a1.U", "b.U", "c.U"},
       {"c.U", "a.U", "a1.U", "b.U"}},
      {"disable then enable a later component",
       "a",
       [](engine::Scene&, Objects& o) {
         o[2]->components()[0]->SetEnabled(false);
         o[2]->components()[0]->SetEnabled(true);
       },
       {"a.U", "a1.U", "b.U", "c.U"},
       {"a.U", "a1.U", "b.U", "c.U"}},
  };
  for (const DuringPass& k : cases) {
    SCOPED_TRACE(k.name);
    engine::Scene& scene = engine_.scene();
    std::vector<GameObject*> o;
    o.push_back(GameObject::Create("a"));
    o.push_back(GameObject::Create("a1", &o[0]->transform()));
    o.push_back(GameObject::Create("b"));
    o.push_back(GameObject::Create("c"));
    o.push_back(GameObject::Create("d"));
    for (GameObject* go : o) go->AddComponent<Both>(go->name());
    Frame();
    o[4]->components()[0]->SetEnabled(false);
    bool done = false;
    gDuringUpdate = [&](const std::string& tag) {
      if (done || tag != k.by) return;
      done = true;
      k.change(scene, o);
    };
    auto updatesOf = [](const Calls& calls) {
      Calls out;
      for (const std::string& c : calls) {
        if (c.ends_with(".U")) out.push_back(c);
      }
      return out;
    };
    EXPECT_EQ(updatesOf(Frame()), k.thisFrame);
    EXPECT_TRUE(done);
    EXPECT_EQ(updatesOf(Frame()), k.nextFrame);
    gDuringUpdate = nullptr;
    scene.DestroyAll();
  }
}

}  // namespace
