#include <gtest/gtest.h>

#include <cstdint>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/support/EngineWith.h"

namespace {

// The world's clock starts in the first frame that finds something registered; before that,
// however long the engine has run, it keeps no time. Once started it keeps counting, empty
// or not. Frames of 1/60 s, fixed steps of 0.02 s.
TEST(PhysicsWorldTest, AnEmptyWorldKeepsNoTimeUntilSomethingIsRegistered) {
  struct Case {
    const char* what;
    int emptyFrames;      // frames run before the collider is added
    int framesWith;       // frames run with it
    int framesAfter;      // frames run after it was disabled again
    std::uint64_t steps;  // fixed steps run in all
  };
  const Case cases[] = {
      {"added before the first frame", 0, 3, 0, 2},
      {"added after one empty frame: that frame is not counted", 1, 3, 0, 2},
      {"added after five empty frames", 5, 1, 0, 0},
      {"added after two empty frames, then six frames", 2, 6, 0, 5},
      {"a second's worth once it is there", 30, 60, 0, 50},
      {"emptied again: the clock goes on", 0, 1, 2, 2},
      {"emptied for a long while", 4, 1, 59, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::EngineWith<engine::PhysicsWorld> engine;
    engine::PhysicsWorld& world = engine.Get<engine::PhysicsWorld>();
    for (int i = 0; i < c.emptyFrames; ++i) engine.Frame(1 / 60.0f);
    EXPECT_EQ(world.stepCount(), 0u) << "an empty world ran steps";
    auto* box = engine::GameObject::Create("box")->AddComponent<engine::BoxCollider>();
    for (int i = 0; i < c.framesWith; ++i) engine.Frame(1 / 60.0f);
    box->SetEnabled(false);
    ASSERT_EQ(world.colliderCount(), 0u);
    for (int i = 0; i < c.framesAfter; ++i) engine.Frame(1 / 60.0f);
    EXPECT_EQ(world.stepCount(), c.steps);
  }
}

}  // namespace
