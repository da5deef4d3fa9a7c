/*
 * Starts coroutines on a host component and counts fixed frames of 1/60 s to pin down when each
 * wait resumes: after scaled game time, at the end of each frame, or not at all once the host is
 * inactive or destroyed. The routines report through pointers to the test's locals, which must
 * outlive them.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace {

using engine::GameObject;

struct Host : engine::Component {};

engine::Routine AfterSeconds(float seconds, int* doneAtFrame) {
  co_await engine::WaitForSeconds{seconds};
  *doneAtFrame = static_cast<int>(engine::Time::frameCount());
}

// Never finishes by itself, so it runs until its host stops it. The count rises only after a wait,
// so starting it leaves the count unchanged.
engine::Routine CountEndsOfFrame(int* count) {
  for (;;) {
    co_await engine::WaitForEndOfFrame{};
    ++*count;
  }
}

engine::Routine RunsAtOnce(bool* flag) {
  *flag = true;
  // There is no wait here; this statement is what makes the function a coroutine.
  co_return;
}

class RoutineTest : public testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(1 / 60.0f);
  }
  engine::Engine engine_;
  // Must stay declared after engine_, because members are initialised in order and the object
  // needs a live engine.
  Host* host_ = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, WaitForSecondsResumesWhenGameTimeHasPassed) {
  int doneAt = -1;
  host_->StartRoutine(AfterSeconds(2.0f, &doneAt));
  // 119 frames make about 1.983 s, just short of the 2 s wait.
  Frames(119);
  EXPECT_EQ(doneAt, -1);
  Frames(1);
  EXPECT_EQ(doneAt, 120);  // 120 frames of 1/60 s
}

TEST_F(RoutineTest, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
  engine::Time::SetTimeScale(0.5f);
  int doneAt = -1;
  host_->StartRoutine(AfterSeconds(1.0f, &doneAt));
  // At half speed 60 frames are 1 s of real time but only 0.5 s of game time, so the 1 s wait
  // needs 120.
  Frames(60);
  EXPECT_EQ(doneAt, -1);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 1.0f, 1e-4f);
  Frames(60);
  EXPECT_EQ(doneAt, 120);
}

TEST_F(RoutineTest, RunsUpToTheFirstWaitAtOnce) {
  bool ran = false;
  host_->StartRoutine(RunsAtOnce(&ran));
  EXPECT_TRUE(ran);
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeOncePerFrame) {
  int count = 0;
  host_->StartRoutine(CountEndsOfFrame(&count));
  EXPECT_EQ(count, 0);
  Frames(3);
  EXPECT_EQ(count, 3);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheHostStopsItsRoutines) {
  int count = 0;
  int doneAt = -1;
  host_->StartRoutine(CountEndsOfFrame(&count));
  host_->StartRoutine(AfterSeconds(0.1f, &doneAt));
  Frames(1);
  host_->gameObject()->SetActive(false);
  host_->gameObject()->SetActive(true);
  // 20 frames are about 0.33 s, well past the 0.1 s wait, so a routine that survived the toggle
  // would show here.
  Frames(20);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(doneAt, -1);

  host_->StartRoutine(CountEndsOfFrame(&count));
  engine_.scene().Destroy(host_->gameObject());
  Frames(3);  // swept at the end of the first frame; must not resume a freed host's routine
  // The count was 1, and the new routine may resume at most once more, in the frame that sweeps
  // its host.
  EXPECT_LE(count, 2);
  EXPECT_EQ(engine_.scene().routines().size(), 0u);
}

}  // namespace
