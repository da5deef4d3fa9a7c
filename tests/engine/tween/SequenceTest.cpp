/*
 * Builds tween sequences and checks when their steps start, update and end, and what becomes of
 * steps that are killed, nested or refused. Steps are value tweens whose callbacks record into
 * local variables through references; the tests then advance the engine and compare the records.
 * Since the callbacks hold references, those variables must outlive the frames in which a tween
 * can still run. Where times are multiples of the 1/64 s frame they are compared exactly, and
 * other tests use tolerances or a single long real-time frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"

namespace {

using engine::Ease;
using engine::EvaluateEase;
using engine::GameObject;
using engine::Sequence;
using engine::Tween;
using engine::Vec3;
namespace tween = engine::tween;

class SequenceTest : public tweentest::TweenFixture {
 protected:
  // When a step read its start and when it completed, in seconds of game time.
  struct Span {
    // Game time in these tests is not negative, so -1 means the event has not happened.
    double started = -1;
    double ended = -1;
  };
  // The start value is passed as a function, which the tween calls when it begins and not when it
  // is made, so that call marks the start time. The callbacks keep a reference to `span`, which
  // must stay at the same address until the tween is over.
  Tween* Probe(float duration, Span& span) {
    return tween::Value(
               owner_,
               [&span] {
                 span.started = Now();
                 return 0.0f;
               },
               1.0f, duration, [](float) {})
        ->OnComplete([&span] { span.ended = Now(); });
  }
  // A step that writes its start, updates and end into `log` under `name`.
  Tween* Logged(const std::string& name, float duration, std::vector<std::string>& log) {
    // `name` is copied into each callback because the argument may be a temporary, while `log` is
    // shared by reference so that several steps write one common order.
    return tween::Value(
               owner_,
               [&log, name] {
                 log.push_back("start " + name);
                 return 0.0f;
               },
               1.0f, duration, [](float) {})
        ->OnUpdate([&log, name] { log.push_back("update " + name); })
        ->OnComplete([&log, name] { log.push_back("end " + name); });
  }
  // The base class is constructed before this initializer runs, so the engine exists when the
  // object is made.
  GameObject* owner_ = NewObject("owner");
};

struct Op {
  enum Kind { Append, Insert, Interval } kind;
  float at;  // Insert only
  float duration;
};

struct LayoutCase {
  const char* name;
  std::vector<Op> ops;
  // An Interval has no entry here, so this list can be shorter than `ops`.
  std::vector<std::pair<double, double>> spans;  // of the Append and Insert steps, in order
  // The later of the last step's end and the append position: an insert at 0.25 lasting 1.0 gives
  // 1.25 even when the appends stop at 0.75.
  double duration;
};

// Append and Interval move the append position on, Insert does not. In the third case the first
// append moves it to 0.5, the insert runs from 0.25 to 1.25 without touching it, and the last
// append therefore runs from 0.5 to 0.75.
TEST_F(SequenceTest, StepsArePlacedByAppendInsertAndInterval) {
  const LayoutCase cases[] = {
      {"appends follow each other",
       {{Op::Append, 0, 0.25f}, {Op::Append, 0, 0.5f}},
       {{0, 0.25}, {0.25, 0.75}},
       0.75},
      {"an insert sits at its time", {{Op::Insert, 0.5f, 0.25f}}, {{0.5, 0.75}}, 0.75},
      {"an append after an insert goes to the append position",
       {{Op::Append, 0, 0.5f}, {Op::Insert, 0.25f, 1.0f}, {Op::Append, 0, 0.25f}},
       {{0, 0.5}, {0.25, 1.25}, {0.5, 0.75}},
       1.25},
      {"an insert at the start leaves the append position there",
       {{Op::Insert, 0, 0.5f}, {Op::Append, 0, 0.25f}},
       {{0, 0.5}, {0, 0.25}},
       0.5},
      {"intervals move the append position on and count in the duration",
       {{Op::Interval, 0, 0.25f}, {Op::Append, 0, 0.25f}, {Op::Interval, 0, 0.5f}},
       {{0.25, 0.5}},
       1.0},
      {"an interval after an insert starts from the append position",
       {{Op::Insert, 0.25f, 0.25f}, {Op::Interval, 0, 0.125f}, {Op::Append, 0, 0.25f}},
       {{0.25, 0.5}, {0.125, 0.375}},
       0.5},
  };
  for (const LayoutCase& c : cases) {
    // Sized in full before any probe is made, because each probe keeps a reference to its element
    // and a growing vector would move them.
    std::vector<Span> spans(c.spans.size());
    double completedAt = -1;
    // The clock runs on from case to case, so times are measured from here.
    const double t0 = Now();
    Sequence* sequence = tween::NewSequence(owner_);
    // Advances only for steps that have a span, which keeps it in line with `c.spans` when
    // intervals lie between them.
    std::size_t next = 0;
    for (const Op& op : c.ops) {
      if (op.kind == Op::Interval) {
        sequence->AppendInterval(op.duration);
      } else if (op.kind == Op::Append) {
        sequence->Append(Probe(op.duration, spans[next++]));
      } else {
        sequence->Insert(op.at, Probe(op.duration, spans[next++]));
      }
    }
    sequence->OnComplete([&] { completedAt = Now() - t0; });
    EXPECT_FLOAT_EQ(sequence->duration(), static_cast<float>(c.duration)) << c.name;
    // The extra 0.25 s lets an event that comes too late still be recorded, and shown as a wrong
    // time instead of -1.
    RunUntil(t0 + c.duration + 0.25);
    for (std::size_t i = 0; i < spans.size(); ++i) {
      // A step at 0 starts at the sequence's first step, one frame after it was made.
      EXPECT_DOUBLE_EQ(spans[i].started - t0, std::max(c.spans[i].first, double{kDt}))
          << c.name << ", step " << i;
      EXPECT_DOUBLE_EQ(spans[i].ended - t0, c.spans[i].second) << c.name << ", step " << i;
    }
    EXPECT_DOUBLE_EQ(completedAt, c.duration) << c.name;
  }
}

TEST_F(SequenceTest, StepsStartUpdateAndEndInTimelineOrderWithinOneFrame) {
  // Two long real-time frames: each covers several starts and ends on the timeline.
  std::vector<std::string> log;
  // The first frame covers 0 to 2 s, so B and C begin and end inside it and get one update each.
  // A's update is logged after them because it carries A to 2 s, later on the timeline than either
  // end. The second frame passes A's end at 3 s, which is also the end of the sequence.
  tween::NewSequence(owner_)
      ->Insert(0, Logged("A", 3.0f, log))
      ->Insert(0.2f, Logged("B", 0.3f, log))  // 0.2 to 0.5
      ->Insert(0.6f, Logged("C", 0.1f, log))  // 0.6 to 0.7
      ->SetRealTime()
      ->OnComplete([&] { log.push_back("end sequence"); });
  Frames(1, 2.0f);
  const std::vector<std::string> firstFrame = {"start A", "start B",  "update B", "end B",
                                               "start C", "update C", "end C",    "update A"};
  EXPECT_EQ(log, firstFrame);
  log.clear();
  Frames(1, 2.0f);
  const std::vector<std::string> secondFrame = {"update A", "end A", "end sequence"};
  EXPECT_EQ(log, secondFrame);
}

// The frame of 1 s passes the whole 0.5 s timeline. The first step must write 10 before the two
// steps at 0.25 read their start, and both read 10 because neither has moved `x` yet. They end
// together at 0.5, writing 20 and then 30.
TEST_F(SequenceTest, StepThatStartsWhereAnotherEndsReadsItsFinalValue) {
  float x = 0;
  std::vector<float> reads;
  auto step = [&](float to) {
    return tween::Value(
        owner_,
        [&] {
          reads.push_back(x);
          return x;
        },
        to, 0.25f, [&](float v) { x = v; });
  };
  tween::NewSequence(owner_)
      ->Append(step(10))
      ->Append(step(20))
      ->Insert(0.25f, step(30))  // the same start as the second: placed after it
      ->SetRealTime();
  Frames(1, 1.0f);
  EXPECT_EQ(reads, (std::vector<float>{0, 10, 10}));
  EXPECT_EQ(x, 30.0f) << "of two steps ending together, the later-placed writes last";
}

TEST_F(SequenceTest, StarFlightToTheCapRunsItsOverlappingStepsOnTheirOwnProperties) {
  // The star's flight onto the brush cap: a grow of its own beside a sequence of a rise
  // (0 to 0.5), a shrink (0.5 to 0.83) and a settle into slot 1 of the ring (0.33 to 0.83).
  GameObject* cap = NewObject("cap");
  cap->transform().SetPosition({3, 2, 40});
  engine::Transform& star = NewObject("star", &cap->transform())->transform();
  // Gives -54 degrees, so the slot lies at about (0.176, 0.1, -0.243) in the cap's space.
  const float theta = 36 * 1 - 90;
  const Vec3 slot{0.3f * std::cos(theta * engine::math::kDegToRad), 0.1f,
                  0.3f * std::sin(theta * engine::math::kDegToRad)};
  double shrunkAt = -1;
  double settledAt = -1;
  // This grow is outside the sequence but writes the same scale as the shrink. It ends at 0.5 s,
  // exactly where the shrink starts, so the shrink reads 2 only if the grow's end has been written
  // first.
  tween::Scale(star, {2, 2, 2}, 0.5f)->SetEase(Ease::OutBack);
  Sequence* flight =
      tween::NewSequence(star.gameObject())
          ->Insert(0, tween::LocalMoveY(star, 1.5f, 0.5f)->SetEase(Ease::OutQuad))
          ->Insert(0.5f, tween::Scale(star, {0.5f, 0.5f, 0.5f}, 0.33f)->OnComplete([&] {
            shrunkAt = Now();
            star.SetLocalEulerAngles({0, -theta, 0});
          }))
          ->Insert(0.33f,
                   tween::LocalMove(star, slot, 0.5f)->SetEase(Ease::InCubic)->OnComplete([&] {
                     settledAt = Now();
                   }));
  EXPECT_FLOAT_EQ(flight->duration(), 0.83f);

  // The limit of 2 s ends the loop if the settle never completes; `settledAt` is then still -1 and
  // the check after the loop fails.
  while (settledAt < 0 && Now() < 2) {
    Frames(1);
    // The engine is new in each test, so game time is also the time since the flight was made.
    const float t = static_cast<float>(Now());
    const Vec3 p = star.localPosition();
    const float scale = star.localScale().x;
    if (t < 0.33f) {
      EXPECT_NEAR(p.y, 1.5f * EvaluateEase(Ease::OutQuad, t / 0.5f), 1e-5f) << "t = " << t;
      EXPECT_NEAR(scale, 1 + EvaluateEase(Ease::OutBack, t / 0.5f), 1e-5f) << "t = " << t;
    }
    // Height is not checked here, since the rise and the settle both drive y until 0.5 s.
    if (t >= 0.33f && t < 0.83f) {
      // The settle moves x and z from the middle of the container towards the slot.
      const float settle = EvaluateEase(Ease::InCubic, (t - 0.33f) / 0.5f);
      EXPECT_NEAR(p.x, slot.x * settle, 1e-5f) << "t = " << t;
      EXPECT_NEAR(p.z, slot.z * settle, 1e-5f) << "t = " << t;
    }
    // The shrink sets no ease, so this also expects OutQuad as the default. It goes from 2 to 0.5,
    // a change of -1.5.
    if (t >= 0.5f && t < 0.83f) {
      // The shrink starts from the grow's end, while the settle goes on.
      EXPECT_NEAR(scale, 2 - 1.5f * EvaluateEase(Ease::OutQuad, (t - 0.5f) / 0.33f), 1e-5f)
          << "t = " << t;
    }
  }
  // 0.83 s is not a whole number of frames, so the end falls on the first frame after it, the
  // 54th, at 0.84375 s.
  EXPECT_GE(settledAt, 0.83 - 1e-5);
  EXPECT_LT(settledAt, 0.83 + kDt);
  // 0.5 + 0.33 and 0.33 + 0.5 are the same moment, so both callbacks must run in one frame.
  EXPECT_DOUBLE_EQ(shrunkAt, settledAt);
  EXPECT_TRUE(engine::math::Approximately(star.localPosition(), slot, 1e-6f));
  EXPECT_EQ(star.localScale(), Vec3(0.5f, 0.5f, 0.5f));
  EXPECT_NEAR(star.localEulerAngles().y, -theta, 1e-3f);
}

// The sequence's delay puts the step at 0.25 to 0.5. If the step's own delay counted as well, it
// would start at 1.25, after the run has stopped, and `span` would keep its -1.
TEST_F(SequenceTest, SequenceDelayAppliesAndStepDelaysDoNot) {
  Span span;
  tween::NewSequence(owner_)->Append(Probe(0.25f, span)->SetDelay(1.0f))->SetDelay(0.25f);
  RunUntil(1.0);
  EXPECT_DOUBLE_EQ(span.started, 0.25);
  EXPECT_DOUBLE_EQ(span.ended, 0.5);
}

TEST_F(SequenceTest, EasedSequenceEasesItsTimeline) {
  float value = 0;
  // The step is linear so that only the sequence's ease shapes the value. At 0.25 s InQuad(0.5) =
  // 0.25, which is 0.125 s of the 0.5 s timeline and so a quarter of the step.
  tween::NewSequence(owner_)
      ->Append(tween::Value(owner_, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
                   ->SetEase(Ease::Linear))
      ->SetEase(Ease::InQuad);
  RunUntil(0.25);
  EXPECT_FLOAT_EQ(value, 0.25f);  // a quarter of the timeline at half time
  RunUntil(0.5);
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(SequenceTest, NestedSequenceRunsAtItsPlace) {
  Span a;
  Span b;
  std::vector<std::string> ends;
  Span first;
  // Once appended, the inner sequence is driven by the outer one: its steps at 0 and 0.25 move to
  // 0.25 and 0.5. Both sequences end at 0.75, and the inner callback must come first.
  Sequence* inner =
      tween::NewSequence(owner_)->Append(Probe(0.25f, a))->Append(Probe(0.25f, b))->OnComplete([&] {
        ends.push_back("inner");
      });
  tween::NewSequence(owner_)->Append(Probe(0.25f, first))->Append(inner)->OnComplete([&] {
    ends.push_back("outer");
  });
  RunUntil(1.0);
  EXPECT_DOUBLE_EQ(a.started, 0.25);
  EXPECT_DOUBLE_EQ(a.ended, 0.5);
  EXPECT_DOUBLE_EQ(b.started, 0.5);
  EXPECT_DOUBLE_EQ(b.ended, 0.75);
  EXPECT_EQ(ends, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(SequenceTest, KilledSequenceStopsItsStepsAndCompletedOneFinishesThemInOrder) {
  for (const bool complete : {false, true}) {
    std::vector<std::string> log;
    float a = -1;
    float b = -1;
    Tween* stepA = tween::Value(owner_, 0.0f, 1.0f, 0.25f, [&](float v) { a = v; })
                       ->SetEase(Ease::Linear)
                       ->OnComplete([&] { log.push_back("A"); });
    Tween* stepB = tween::Value(owner_, 5.0f, 6.0f, 0.25f, [&](float v) {
                     b = v;
                   })->OnComplete([&] { log.push_back("B"); });
    Sequence* sequence = tween::NewSequence(owner_)->Append(stepA)->Append(stepB)->OnComplete(
        [&] { log.push_back("sequence"); });
    // Eight frames are 0.125 s: the linear first step is at 0.5 and the second, due at 0.25, has
    // not begun.
    Frames(8);
    sequence->Kill(complete);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_FALSE(stepA->IsActive());
    EXPECT_FALSE(stepB->IsActive());
    // Another 0.625 s is longer than the whole sequence, so a step that survived the kill would
    // change a value or the log.
    Frames(40);
    if (complete) {
      EXPECT_EQ(a, 1.0f);
      EXPECT_EQ(b, 6.0f);
      EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "sequence"}));
    } else {
      EXPECT_FLOAT_EQ(a, 0.5f);
      EXPECT_EQ(b, -1.0f) << "the second step never started";
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(SequenceTest, StepKilledOnItsOwnLeavesTheRestOfTheSequenceRunning) {
  std::vector<std::string> log;
  Tween* doomed = Logged("doomed", 0.5f, log);
  tween::NewSequence(owner_)
      ->Append(doomed)
      ->Insert(0, tween::Value(owner_, 0.0f, 1.0f, 0.5f, [](float) {})->OnComplete([&] {
        log.push_back("end other");
      }))
      ->OnComplete([&] { log.push_back("end sequence"); });
  Frames(1);
  doomed->Kill();
  // Drops what the step logged before it was killed, so that any later update or end of it would
  // show up in the comparison.
  log.clear();
  RunUntil(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"end other", "end sequence"}));
}

// Five attempts are refused with one message each: a null, an ended tween, a step that already has
// a sequence, the sequence itself, and a parent that would become its own descendant. The step
// counts of 1 show that a refusal changes nothing.
TEST_F(SequenceTest, WhatCannotBeAStepIsLoggedAndLeftOut) {
  engine::LogCapture capture;
  Sequence* sequence = tween::NewSequence(owner_);
  Sequence* other = tween::NewSequence(owner_);
  Tween* taken = tween::Value(owner_, 0.0f, 1.0f, 0.25f, [](float) {});
  other->Append(taken);
  Tween* ended = tween::Value(owner_, 0.0f, 1.0f, 0.25f, [](float) {});
  ended->Kill();
  // Has to come before `other->Append(sequence)`, which closes a loop only because `other` is
  // already inside `sequence`.
  sequence->Append(other);  // fine: a sequence inside a sequence

  sequence->Append(nullptr);
  sequence->Append(ended);
  sequence->Append(taken);
  sequence->Insert(0, sequence);
  other->Append(sequence);  // would contain itself through `other`
  EXPECT_EQ(capture.Count("Sequence::"), 5);
  EXPECT_EQ(sequence->stepCount(), 1);
  EXPECT_EQ(other->stepCount(), 1);
  EXPECT_EQ(taken->sequence(), other);

  // From here on the sequence has ended, so both an append and an interval are refused, and `late`
  // keeps no link to it.
  sequence->Kill();
  Tween* late = tween::Value(owner_, 0.0f, 1.0f, 0.25f, [](float) {});
  sequence->Append(late);
  sequence->AppendInterval(1.0f);
  EXPECT_EQ(capture.Count("the sequence has ended"), 2);
  EXPECT_EQ(late->sequence(), nullptr);
  EXPECT_TRUE(late->IsActive()) << "a tween left out runs on its own";
}

}  // namespace
