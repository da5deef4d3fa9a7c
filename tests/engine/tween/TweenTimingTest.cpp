/*
 * Runs tweens frame by frame and checks the exact frame in which they start, write values,
 * complete, are killed and return to their pool. The tests make tweens either between frames, from
 * a component's Update or LateUpdate, or from another tween's callback, because the place of
 * creation decides which frame is the first to show a value. The callbacks record into locals that
 * they hold by reference, so a tween must not run on after those locals are gone. Tween pointers
 * are read only while the object cannot have been handed to a newer tween, which the tests of the
 * pool near the end pin down.
 */
#include <gtest/gtest.h>

#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Time;
using engine::Tween;
namespace tween = engine::tween;

class TweenTimingTest : public tweentest::TweenFixture {
 protected:
  // The engine is a member of the base fixture, so it already exists when this initializer creates
  // the object.
  GameObject* owner_ = NewObject("owner");
};

TEST_F(TweenTimingTest, ShowsTheEasedValueForTheTimeSinceItWasMade) {
  // Made at time 0, outside any frame: frame k shows OutQuad (the default) of k/8.
  float value = -1;
  tween::Value(owner_, 10.0f, 20.0f, 8 * kDt, [&](float v) { value = v; });
  for (int k = 1; k <= 7; ++k) {
    Frames(1);
    EXPECT_NEAR(value, 10 + 10 * engine::EvaluateEase(Ease::OutQuad, k / 8.0f), 1e-5f)
        << "frame " << k;
  }
  Frames(1);
  // The end is compared exactly, not with a tolerance: the last frame must land on 20 itself and
  // not on a rounded result of the ease.
  EXPECT_EQ(value, 20.0f);
}

struct CompletionCase {
  const char* name;
  float dt;
  float duration;
  float delay;
  // Counted from 1 for the first frame run after the tween was made, so 1 means the very next
  // frame.
  int completesInFrame;
};

// Each case must complete in its frame and not one earlier. The end needs a small tolerance: three
// steps of 0.1f add up to about 0.3000000045, just under 0.3f, which is about 0.3000000119, yet
// the third frame has to count as the end. Delay and duration form one span: 0.25 + 0.5 = 0.75 s
// is six frames of 0.125 s.
TEST_F(TweenTimingTest, CompletesInTheFirstFrameThatReachesItsEnd) {
  const CompletionCase cases[] = {
      {"menu fade", 1 / 60.0f, 0.2f, 0, 12},
      {"three frames whose float sum falls just short", 0.1f, 0.3f, 0, 3},
      {"delay and duration add up", 0.125f, 0.5f, 0.25f, 6},
      {"a second at 60 frames per second", 1 / 60.0f, 1.0f, 0, 60},
      {"zero duration", 1 / 60.0f, 0, 0, 1},
      {"zero duration after a delay", 0.125f, 0, 0.25f, 2},
  };
  for (const CompletionCase& c : cases) {
    int completedAt = -1;
    // The cases share one engine whose frame count keeps rising, so completion is measured from
    // here.
    const std::uint64_t first = Time::frameCount();
    Tween* t =
        tween::Value(owner_, 0.0f, 1.0f, c.duration, [](float) {})
            ->SetDelay(c.delay)
            ->OnComplete([&] { completedAt = static_cast<int>(Time::frameCount() - first); });
    // Stops one frame short of the end; for a case that completes in frame 1 this runs no frame at
    // all.
    Frames(c.completesInFrame - 1, c.dt);
    EXPECT_EQ(completedAt, -1) << c.name;
    EXPECT_TRUE(t->IsActive()) << c.name;
    Frames(1, c.dt);
    EXPECT_EQ(completedAt, c.completesInFrame) << c.name;
    // The pointer may still be read here because no tween has been made since this one ended.
    EXPECT_FALSE(t->IsActive()) << c.name;
  }
}

// Makes a tween from its Update in a chosen frame, the way a menu starts its fade.
struct Starter : engine::Component {
  std::uint64_t inFrame = 0;
  float duration = 0;
  std::vector<std::pair<std::uint64_t, float>> values;
  // Stays 0 until completion; the first frame of an engine counts as 1, so 0 cannot be mistaken
  // for a real frame.
  std::uint64_t completedInFrame = 0;
  void Update() override {
    // Update runs in each frame, so without this check a new tween would be made every time.
    if (Time::frameCount() != inFrame) return;
    tween::Value(gameObject(), 0.0f, 1.0f, duration,
                 [this](float v) { values.emplace_back(Time::frameCount(), v); })
        ->SetEase(Ease::Linear)
        ->SetRealTime()
        ->OnComplete([this] { completedInFrame = Time::frameCount(); });
  }
};

// Tweens step after Update within a frame, so the new tween shows its start value in frame 3 with
// no time elapsed. Its 0.2 s are then twelve frames of 1/60 s, which puts the end in frame 15. The
// run goes on to frame 20, so the last recorded value also shows that nothing is written after the
// end.
TEST_F(TweenTimingTest, TweenMadeInUpdateStartsInThatFrameAndEndsAfterItsDuration) {
  auto* starter = owner_->AddComponent<Starter>();
  starter->inFrame = 3;
  starter->duration = 0.2f;
  Frames(20, 1 / 60.0f);
  ASSERT_FALSE(starter->values.empty());
  EXPECT_EQ(starter->values.front(), std::make_pair(std::uint64_t{3}, 0.0f));
  EXPECT_EQ(starter->completedInFrame, 3u + 12u);
  EXPECT_EQ(starter->values.back(), std::make_pair(std::uint64_t{15}, 1.0f));
}

TEST_F(TweenTimingTest, ZeroDurationTweenMadeInUpdateCompletesInThatFrame) {
  auto* starter = owner_->AddComponent<Starter>();
  starter->inFrame = 2;
  starter->duration = 0;
  Frames(3);
  EXPECT_EQ(starter->completedInFrame, 2u);
}

TEST_F(TweenTimingTest, TweenMadeByATweenCallbackStartsAtTheNextStep) {
  // Zero-duration tweens that chain each other: one link per frame, never a loop in one step.
  std::vector<std::uint64_t> completedIn;
  // The function refers to itself by reference in order to chain, so it has to stay alive until
  // the last link has completed.
  std::function<void()> chain = [&] {
    completedIn.push_back(Time::frameCount());
    if (completedIn.size() < 3)
      tween::Value(owner_, 0.0f, 1.0f, 0, [](float) {})->OnComplete(chain);
  };
  tween::Value(owner_, 0.0f, 1.0f, 0, [](float) {})->OnComplete(chain);
  // Two frames more than the three links need, to show that the chain has stopped.
  Frames(5);
  EXPECT_EQ(completedIn, (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST_F(TweenTimingTest, DelayedTweenWritesNothingAndReadsItsStartWhenTheDelayEnds) {
  float source = 5;
  int reads = 0;
  int writes = 0;
  float value = 0;
  tween::Value(
      owner_,
      [&] {
        ++reads;
        return source;
      },
      10.0f, 0.5f,
      [&](float v) {
        ++writes;
        value = v;
      })
      ->SetDelay(0.25f)
      ->SetEase(Ease::Linear);
  Frames(15);  // 15/64 s: still waiting
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(writes, 0);
  source = 8;  // changed during the delay: the tween starts from here
  // Frame 16 reaches 16/64 = 0.25 s, exactly the delay, so the getter is called and the start is
  // written in this same frame.
  Frames(1);
  EXPECT_EQ(reads, 1);
  EXPECT_FLOAT_EQ(value, 8.0f);
  // A quarter second after the delay is half of the duration: 8 + (10 - 8) * 0.5 = 9.
  RunUntil(0.5);
  EXPECT_FLOAT_EQ(value, 9.0f);
  // The tween ended at 0.25 + 0.5 = 0.75 s; the getter must not have been called again on the way.
  RunUntil(1.0);
  EXPECT_EQ(reads, 1);
  EXPECT_FLOAT_EQ(value, 10.0f);
}

struct ClockCase {
  const char* name;
  float timeScale;
  bool realTime;
  float dt;
  int completesInFrame;  // -1: not within 200 frames
};

// The tween lasts 0.5 s, which is 32 frames of 1/64 s. At half speed a frame adds only 1/128 s of
// game time, hence 64. With frames of a full second, game time gains at most 1/3 s each and needs
// two, while real time passes the end in one.
TEST_F(TweenTimingTest, RealTimeIgnoresTheTimeScaleAndGameTimeFollowsIt) {
  const ClockCase cases[] = {
      {"game time, normal speed", 1, false, kDt, 32},
      {"game time, paused", 0, false, kDt, -1},
      {"game time, half speed", 0.5f, false, kDt, 64},
      {"real time, paused", 0, true, kDt, 32},
      {"real time, half speed", 0.5f, true, kDt, 32},
      // Game time is clamped to a third of a second per frame; real time is not.
      {"game time, one long frame", 1, false, 1.0f, 2},
      {"real time, one long frame", 1, true, 1.0f, 1},
  };
  for (const ClockCase& c : cases) {
    Time::SetTimeScale(c.timeScale);
    const std::uint64_t first = Time::frameCount();
    int completedAt = -1;
    float value = 0;
    tween::Value(owner_, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
        ->SetRealTime(c.realTime)
        ->OnComplete([&] { completedAt = static_cast<int>(Time::frameCount() - first); });
    for (int i = 0; i < 200 && completedAt < 0; ++i) Frames(1, c.dt);
    EXPECT_EQ(completedAt, c.completesInFrame) << c.name;
    if (c.completesInFrame < 0) {
      EXPECT_EQ(value, 0.0f) << c.name;
    }
    // The paused tween is still alive here and its callbacks refer to this iteration's locals;
    // left alone, it would run on in the next case, once the time scale is no longer 0.
    tween::Kill(owner_);
  }
}

TEST_F(TweenTimingTest, PausedGameTimeTweenGoesOnWhenTimeRunsAgain) {
  float value = 0;
  tween::Value(owner_, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; })->SetEase(Ease::Linear);
  Frames(16);
  Time::SetTimeScale(0);
  Frames(100);
  // Sixteen frames are 0.25 of 0.5 s, so the value is 0.5, and the hundred paused frames add
  // nothing. Eight more frames make 0.375 s, which gives 0.75.
  EXPECT_FLOAT_EQ(value, 0.5f);
  Time::SetTimeScale(1);
  Frames(8);
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTimingTest, CallbacksRunValueThenUpdateThenCompleteOnce) {
  std::vector<std::string> calls;
  tween::Value(owner_, 0.0f, 1.0f, 2 * kDt,
               [&](float v) { calls.push_back("value " + std::to_string(v)); })
      ->SetEase(Ease::Linear)
      ->OnUpdate([&] { calls.push_back("update"); })
      ->OnComplete([&] { calls.push_back("complete"); });
  // The tween ends in the second frame; the other two would reveal a repeated callback.
  Frames(4);
  const std::vector<std::string> expected = {"value " + std::to_string(0.5f), "update",
                                             "value " + std::to_string(1.0f), "update", "complete"};
  EXPECT_EQ(calls, expected);
}

TEST_F(TweenTimingTest, VectorValuesEaseEveryComponent) {
  engine::Vec3 value{0, 0, 0};
  tween::Value(owner_, engine::Vec3{0, 10, -4}, engine::Vec3{8, 20, 4}, 0.5f,
               [&](const engine::Vec3& v) { value = v; })
      ->SetEase(Ease::InQuad);
  // Halfway through, InQuad gives 0.5 * 0.5 = 0.25, so y is 10 + 10 * 0.25 = 12.5 and z is -4 + 8
  // * 0.25 = -2.
  RunUntil(0.25);
  EXPECT_NEAR(value.x, 2.0f, 1e-5f);
  EXPECT_NEAR(value.y, 12.5f, 1e-5f);
  EXPECT_NEAR(value.z, -2.0f, 1e-5f);
  engine::Vec3 source{1, 1, 1};
  engine::Vec3 fromSource{0, 0, 0};
  tween::Value(
      owner_, [&] { return source; }, engine::Vec3{3, 3, 3}, 0.25f,
      [&](const engine::Vec3& v) { fromSource = v; })
      ->SetEase(Ease::Linear);
  source = {2, 2, 2};  // read when it starts, at the next frame
  RunUntil(0.25 + 0.125);
  // Half of the way from 2 to 3; a start read when the tween was made would give 2 instead.
  EXPECT_NEAR(fromSource.y, 2.5f, 1e-5f);
}

struct KillCase {
  const char* name;
  bool complete;
  bool inDelay;
  // -1 is the value set before the tween is made, so it means that the setter was never called.
  float expectedValue;
  bool expectComplete;
  int expectedReads;
};

TEST_F(TweenTimingTest, KillStopsAndKillWithCompleteFinishes) {
  const KillCase cases[] = {
      {"kill while running", false, false, 0.5f, false, 1},
      {"complete while running", true, false, 4.0f, true, 1},
      {"kill during the delay", false, true, -1.0f, false, 0},
      {"complete during the delay reads the start first", true, true, 4.0f, true, 1},
  };
  for (const KillCase& c : cases) {
    float value = -1;
    int reads = 0;
    int completes = 0;
    Tween* t = tween::Value(
                   owner_,
                   [&] {
                     ++reads;
                     return 0.0f;
                   },
                   4.0f, 1.0f, [&](float v) { value = v; })
                   ->SetEase(Ease::Linear)
                   ->SetDelay(c.inDelay ? 1.0f : 0.0f)
                   ->OnComplete([&] { ++completes; });
    // 8/64 = 0.125 s: a running tween stands at 4 * 0.125 = 0.5, a delayed one is still waiting.
    Frames(8);
    t->Kill(c.complete);
    EXPECT_FALSE(t->IsActive()) << c.name;
    t->Kill(true);  // a second kill of an ended tween changes nothing
    // Long enough to pass the delay and the one-second duration, so a tween that was not really
    // stopped would write again.
    Frames(100);
    EXPECT_FLOAT_EQ(value, c.expectedValue) << c.name;
    EXPECT_EQ(completes, c.expectComplete ? 1 : 0) << c.name;
    EXPECT_EQ(reads, c.expectedReads) << c.name;
  }
}

// Tweens step in the order in which they were made, and the expected list depends on it. Frame 1
// gives the first three entries; the tween made by the finisher's completion then writes once in
// frame 2 and once in frame 3.
TEST_F(TweenTimingTest, CallbacksMayKillAndMakeTweens) {
  std::vector<std::string> calls;
  Tween* victim = nullptr;
  // Declared ahead of the tweens because the callbacks capture the variable, not its value: it is
  // filled in before the first frame calls them.
  Tween* self = nullptr;
  // First in the list: kills the one made after it before it runs in the same step.
  tween::Value(owner_, 0.0f, 1.0f, 0.5f, [](float) {})->OnUpdate([&] {
    if (victim != nullptr) {
      victim->Kill();
      victim = nullptr;  // the pointer is not to be kept past this frame
      calls.push_back("killed victim");
    }
  });
  victim = tween::Value(owner_, 0.0f, 1.0f, 0.5f, [&](float) {
             calls.push_back("victim value");
           })->OnComplete([&] { calls.push_back("victim complete"); });
  // Kills itself from its own update: no more values, no completion.
  self = tween::Value(owner_, 0.0f, 1.0f, 0.5f, [&](float) {
           calls.push_back("self value");
         })->OnUpdate([&] {
             self->Kill();
           })->OnComplete([&] { calls.push_back("self complete"); });
  // Completes itself from its own update: OnComplete runs once.
  Tween* finisher = tween::Value(owner_, 0.0f, 1.0f, 0.5f, [](float) {});
  finisher->OnUpdate([&] { finisher->Kill(true); })->OnComplete([&] {
    calls.push_back("finisher complete");
    // A tween made here runs from the next step on.
    tween::Value(owner_, 0.0f, 1.0f, 0.5f, [&](float) { calls.push_back("made value"); });
  });
  Frames(3);
  const std::vector<std::string> expected = {"killed victim", "self value", "finisher complete",
                                             "made value", "made value"};
  EXPECT_EQ(calls, expected);
}

TEST_F(TweenTimingTest, ExceptionInACallbackIsLoggedAndEndsThatCallbackOnly) {
  engine::LogCapture log;
  bool completed = false;
  bool otherCompleted = false;
  float held = -1;
  tween::Value(owner_, 0.0f, 1.0f, 2 * kDt, [](float) {
    throw std::runtime_error("value boom");
  })->OnComplete([&] { completed = true; });
  tween::Value(owner_, 0.0f, 1.0f, 2 * kDt, [](float) {})->OnComplete([] {
    throw std::runtime_error("complete boom");
  });
  tween::Value(owner_, 0.0f, 1.0f, 2 * kDt, [](float) {})->OnComplete([&] {
    otherCompleted = true;
  });
  tween::Value(
      owner_, []() -> float { throw std::runtime_error("getter boom"); }, 3.0f, 2 * kDt,
      [&](float v) { held = v; });
  Frames(3);
  EXPECT_TRUE(completed);
  EXPECT_TRUE(otherCompleted);
  EXPECT_FLOAT_EQ(held, 3.0f) << "a tween without a start stands at its end";
  // One per frame of the two-frame tween: a throwing setter is called again in the next frame, and
  // the tween still completes. The getter is tried just once.
  EXPECT_EQ(log.Count("value boom"), 2);
  EXPECT_EQ(log.Count("complete boom"), 1);
  EXPECT_EQ(log.Count("getter boom"), 1);
}

TEST_F(TweenTimingTest, RunningOutOfMemoryInACallbackStopsTheFrame) {
  tween::Value(owner_, 0.0f, 1.0f, 2 * kDt, [](float) {})->OnComplete([] {
    throw std::bad_alloc();
  });
  // The tween is only halfway here, so this frame must not throw; the next one completes it, and
  // the exception leaves Frame instead of being logged.
  Frames(1);
  EXPECT_THROW(Frames(2), std::bad_alloc);
}

TEST_F(TweenTimingTest, EndedTweenReadsEndedUntilTheFrameIsOverThenItsObjectIsReused) {
  Tween* first = tween::Value(owner_, 0.0f, 1.0f, 0, [](float) {});
  Frames(1);
  EXPECT_FALSE(first->IsActive());
  Tween* second = tween::Value(owner_, 0.0f, 1.0f, 0, [](float) {});
  EXPECT_NE(second, first) << "reused within the frame in which it ended";
  EXPECT_FALSE(first->IsActive());
  // Completed tweens go back to the pool: making tweens over and over does not grow it.
  for (int i = 0; i < 50; ++i) {
    tween::Value(owner_, 0.0f, 1.0f, 0, [](float) {});
    Frames(1);
  }
  EXPECT_LE(system().pooledObjectCount(), 3);
  // Even the tween made in the last round has ended, since each has zero duration and gets a frame
  // of its own.
  EXPECT_EQ(system().activeCount(), 0);
  // A reserved pool serves that many tweens at once without growing.
  system().Reserve(20, 2);
  // Taken after Reserve, so the 20 tweens and two sequences below must fit in what it set aside.
  const int reserved = system().pooledObjectCount();
  for (int i = 0; i < 20; ++i) tween::Value(owner_, 0.0f, 1.0f, 1.0f, [](float) {});
  tween::NewSequence(owner_);
  tween::NewSequence(owner_);
  EXPECT_EQ(system().pooledObjectCount(), reserved);
}

// Kills a tween in Update and makes another in LateUpdate of the same frame.
struct KillThenMake : engine::Component {
  Tween* killed = nullptr;
  Tween* made = nullptr;
  // Set right after the new tween is made: had it taken over the killed tween's object, the old
  // pointer would read as active.
  bool killedStillEnded = false;
  void Update() override {
    if (killed != nullptr && made == nullptr) killed->Kill();
  }
  void LateUpdate() override {
    // Acts once, and only after Update has ended the tween in question.
    if (killed == nullptr || made != nullptr || killed->IsActive()) return;
    made = tween::Value(gameObject(), 0.0f, 1.0f, 1.0f, [](float) {});
    killedStillEnded = !killed->IsActive();
  }
};

TEST_F(TweenTimingTest, TweenKilledDuringAFrameIsNotReusedBeforeThatFrameEnds) {
  auto* component = owner_->AddComponent<KillThenMake>();
  // Nothing has been handed to the component yet, so this frame leaves it idle; the kill and the
  // new tween both fall in the next one.
  Frames(1);
  component->killed = tween::Value(owner_, 0.0f, 1.0f, 1.0f, [](float) {});
  Frames(1);
  ASSERT_NE(component->made, nullptr);
  EXPECT_NE(component->made, component->killed);
  EXPECT_TRUE(component->killedStillEnded);
}

TEST_F(TweenTimingTest, BadDurationsAndDelaysAreLoggedAndTreatedAsZero) {
  engine::LogCapture log;
  int completes = 0;
  tween::Value(owner_, 0.0f, 1.0f, -2.0f, [](float) {})
      ->SetDelay(std::numeric_limits<float>::quiet_NaN())
      ->OnComplete([&] { ++completes; });
  // One line for the negative duration and one for the NaN delay, both logged while the tween is
  // being set up, before any frame runs.
  EXPECT_EQ(log.lines().size(), 2u);
  // With both taken as zero, the tween completes in its first frame.
  Frames(1);
  EXPECT_EQ(completes, 1);
}

}  // namespace
