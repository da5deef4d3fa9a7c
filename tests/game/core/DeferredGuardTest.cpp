#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Expiry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameServices.h"
#include "game/core/Mono.h"
#include "game/core/ServiceLocator.h"
#include "support/GameEngine.h"

namespace {

// The kinds of work that run later and carry the guard.
enum class Work { DelayedCall, DelayedCallByFrame, Routine, TweenCallback };

const char* Name(Work work) {
  switch (work) {
    case Work::DelayedCall:
      return "delayed call";
    case Work::DelayedCallByFrame:
      return "delayed call by frame";
    case Work::Routine:
      return "routine";
    case Work::TweenCallback:
      return "tween callback";
  }
  return "?";
}

struct Host : engine::Component {};

engine::Routine SetAfter(float seconds, bool* ran) {
  co_await engine::WaitForSeconds{seconds};
  *ran = true;
}

struct GuardCase {
  bool ownerDestroyed;
  bool levelAdvanced;
  bool runs;
};

class DeferredGuardTest : public testing::Test {
 protected:
  DeferredGuardTest() { game::GameServices::Initialize(); }

  // Asks for `work` a tenth of a second from now, guarded by `guard`.
  void Schedule(Work work, engine::Expiry guard, bool* ran) {
    game::Mono& mono = game::ServiceLocator::GetService<game::Mono>();
    switch (work) {
      case Work::DelayedCall:
        mono.DelayedCall(0.1f, guard, [ran] { *ran = true; });
        break;
      case Work::DelayedCallByFrame:
        mono.DelayedCallByFrame(6, guard, [ran] { *ran = true; });
        break;
      case Work::Routine:
        host_->StartRoutine(SetAfter(0.1f, ran), guard);
        break;
      case Work::TweenCallback:
        engine::tween::Value(host_->gameObject(), 0.0f, 1.0f, 0.1f, [](float) {
        })->OnComplete([ran] { *ran = true; }, guard);
        break;
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(1 / 60.0f);
  }

  testing_support::GameEngine engine_;
  Host* host_ = engine::GameObject::Create("host")->AddComponent<Host>();
};

// Work on behalf of an owner in a level: it runs only if, when it comes due, the owner still
// lives and the level is the one it was asked for in.
TEST_F(DeferredGuardTest, WorkRunsOnlyWhileItsOwnerLivesAndItsLevelIsCurrent) {
  const GuardCase cases[] = {
      {false, false, true},
      {false, true, false},
      {true, false, false},
      {true, true, false},
  };
  for (Work work :
       {Work::DelayedCall, Work::DelayedCallByFrame, Work::Routine, Work::TweenCallback}) {
    for (const GuardCase& c : cases) {
      auto owner = std::make_unique<engine::Lifetime>();
      engine::Lifetime level;
      bool ran = false;
      Schedule(work, owner->Guard().WithLevel(level.Guard()), &ran);
      Frames(1);
      EXPECT_FALSE(ran) << Name(work) << " ran before it was due";
      if (c.ownerDestroyed) owner.reset();
      if (c.levelAdvanced) level.Begin();
      Frames(30);
      EXPECT_EQ(ran, c.runs) << Name(work) << ", owner destroyed " << c.ownerDestroyed
                             << ", level advanced " << c.levelAdvanced;
    }
  }
}

// An expired guard stops the work, not the thing that carries it: the tween still writes its
// values to the end, and a routine does not run on past its wait.
TEST_F(DeferredGuardTest, AnExpiredGuardDropsOnlyTheGuardedWork) {
  engine::Lifetime owner;
  float value = 0;
  bool completed = false;
  engine::tween::Value(host_->gameObject(), 0.0f, 1.0f, 0.1f, [&value](float v) {
    value = v;
  })->OnComplete([&completed] { completed = true; }, owner.Guard());
  bool routineRan = false;
  host_->StartRoutine(SetAfter(0.05f, &routineRan), owner.Guard());
  Frames(1);
  owner.End();
  Frames(30);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(routineRan);
}

// A guard that had expired before the work was asked for: not even the part of a routine up to
// its first wait runs.
TEST_F(DeferredGuardTest, WorkAskedForWithAnExpiredGuardNeverRuns) {
  bool ran = false;
  game::ServiceLocator::GetService<game::Mono>().DelayedCallByFrame(0, engine::Expiry::Expired(),
                                                                    [&ran] { ran = true; });
  EXPECT_FALSE(ran);
  game::ServiceLocator::GetService<game::Mono>().DelayedCallByFrame(0, [&ran] { ran = true; });
  EXPECT_TRUE(ran) << "unguarded work belongs to nothing and always runs";
}

}  // namespace
