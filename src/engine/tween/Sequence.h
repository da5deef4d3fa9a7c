#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A tween made of other tweens placed on one timeline, in seconds from the sequence's start.
// Append places a tween at the append position (the end of what was appended so far) and
// moves that position on; Insert places it at a given time and leaves the append position
// where it was; AppendInterval moves the append position on by a pause. The sequence lasts
// until its last step ends (or the append position, if later).
//
// A tween put in a sequence is driven by it: its own delay and real-time setting are not
// used, it keeps its own ease, OnUpdate and OnComplete, and it reads its start value when its
// step starts. Within a frame, steps start, update and complete in the order of their times on
// the timeline (an end before a start at the same time, so a chain reads what the step before
// it wrote). Steps may overlap, on different properties or on the same one (the later-placed
// step then writes last). The timeline is linear unless SetEase is called on the sequence.
//
// Made by engine::tween::NewSequence; valid as long as a Tween* (see Tween).
class Sequence : public Tween {
 public:
  // `tween` must be active and not already in a sequence; anything else is logged and left out.
  Sequence* Append(Tween* tween);
  // Places `tween` at `at` seconds from the sequence's start (negative times count as 0).
  Sequence* Insert(float at, Tween* tween);
  Sequence* AppendInterval(float seconds);

  // The fluent setters of Tween, returning the sequence so that building can go on.
  Sequence* SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  Sequence* SetDelay(float seconds);
  Sequence* SetRealTime(bool realTime = true);
  Sequence* OnUpdate(std::function<void()> callback);
  Sequence* OnComplete(std::function<void()> callback, Expiry guard = {});

  // Where the next Append places its tween, in seconds from the sequence's start.
  float appendPosition() const { return appendPosition_; }
  int stepCount() const { return static_cast<int>(steps_.size()); }

 protected:
  void Apply(float localTime) override;
  void WriteFinal() override;
  void MarkKilled() override;
  void Reset() override;

 private:
  friend class TweenSystem;
  friend struct tween::detail::Factory;

  Sequence() { ease_ = Ease::Linear; }

  struct Step {
    Tween* tween;
    float at;
    std::uint32_t placedInPass;  // steps placed during a pass wait for the next one
  };

  bool Accepts(const Tween* tween, const char* call) const;
  void Place(float at, Tween* tween);
  // Brings every step to `now` seconds of the timeline, one event at a time in time order.
  void AdvanceSteps(float now);

  std::vector<Step> steps_;  // by start time; equal starts in the order they were placed
  float appendPosition_ = 0;
  std::uint32_t passCount_ = 0;
};

}  // namespace engine
