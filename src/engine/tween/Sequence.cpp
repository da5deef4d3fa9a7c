#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The kinds of event of a step, in the order they run when they fall at the same time.
enum EventKind { kEnd = 0, kStart = 1, kUpdate = 2 };

}  // namespace

Sequence* Sequence::Append(Tween* tween) {
  if (!Accepts(tween, "Append")) return this;
  Place(appendPosition_, tween);
  appendPosition_ += tween->duration();
  SetDuration(std::max(duration(), appendPosition_));
  return this;
}

Sequence* Sequence::Insert(float at, Tween* tween) {
  if (!Accepts(tween, "Insert")) return this;
  Place(at > 0 ? at : 0.0f, tween);
  return this;
}

Sequence* Sequence::AppendInterval(float seconds) {
  if (!IsActive()) {
    Log::Error("Sequence::AppendInterval: the sequence has ended");
    return this;
  }
  if (seconds > 0) appendPosition_ += seconds;
  SetDuration(std::max(duration(), appendPosition_));
  return this;
}

Sequence* Sequence::SetEase(Ease ease, float overshoot) {
  Tween::SetEase(ease, overshoot);
  return this;
}

Sequence* Sequence::SetDelay(float seconds) {
  Tween::SetDelay(seconds);
  return this;
}

Sequence* Sequence::SetRealTime(bool realTime) {
  Tween::SetRealTime(realTime);
  return this;
}

Sequence* Sequence::OnUpdate(std::function<void()> callback) {
  Tween::OnUpdate(std::move(callback));
  return this;
}

Sequence* Sequence::OnComplete(std::function<void()> callback, Expiry guard) {
  Tween::OnComplete(std::move(callback), guard);
  return this;
}

bool Sequence::Accepts(const Tween* tween, const char* call) const {
  const char* problem = nullptr;
  if (!IsActive()) {
    problem = "the sequence has ended";
  } else if (tween == nullptr) {
    problem = "no tween given";
  } else if (!tween->IsActive()) {
    problem = "the tween has ended";
  } else if (tween->sequence() != nullptr) {
    problem = "the tween is already in a sequence";
  } else {
    for (const Tween* s = this; s != nullptr; s = s->sequence()) {
      if (s == tween) problem = "a sequence cannot contain itself";
    }
  }
  if (problem == nullptr) return true;
  Log::Error(std::string("Sequence::") + call + ": " + problem + "; the tween is left out");
  return false;
}

void Sequence::Place(float at, Tween* tween) {
  // From now on the sequence drives it: a tween that had already started on its own starts
  // again when its step comes.
  tween->sequence_ = this;
  tween->state_ = State::Waiting;
  const auto position = std::upper_bound(steps_.begin(), steps_.end(), at,
                                         [](float t, const Step& s) { return t < s.at; });
  steps_.insert(position, Step{tween, at, passCount_});
  SetDuration(std::max(duration(), at + tween->duration()));
}

void Sequence::Apply(float localTime) {
  float now = localTime;
  if (ease_ != Ease::Linear && duration() > 0) {
    now = duration() * EvaluateEase(ease_, localTime / duration(), overshoot_);
  }
  AdvanceSteps(now);
  if (HasEnded()) return;
  RunUpdateCallback();
}

void Sequence::AdvanceSteps(float now) {
  // One event at a time: every callback may kill, complete or add steps (or kill this
  // sequence), so the next event is looked up afresh from the steps' own states each time.
  const std::uint32_t pass = ++passCount_;
  const double horizon = now + kTimeSlack;
  for (;;) {
    if (HasEnded()) return;
    int best = -1;
    double bestTime = 0;
    int bestKind = 0;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
      const Step& step = steps_[i];
      const Tween* t = step.tween;
      if (!t->IsActive() || t->finishing_ || step.placedInPass >= pass) continue;
      double time;
      int kind;
      if (t->state_ == State::Waiting) {
        if (step.at > horizon) continue;
        time = step.at;
        kind = kStart;
      } else if (const double end = static_cast<double>(step.at) + t->duration(); end <= horizon) {
        time = end;
        kind = kEnd;
      } else if (t->pass_ != pass) {
        time = now;
        kind = kUpdate;
      } else {
        continue;
      }
      if (best < 0 || time < bestTime || (time == bestTime && kind < bestKind)) {
        best = static_cast<int>(i);
        bestTime = time;
        bestKind = kind;
      }
    }
    if (best < 0) return;
    // Copies: the callbacks below may insert steps and move the vector.
    Tween* t = steps_[best].tween;
    const float at = steps_[best].at;
    switch (bestKind) {
      case kStart:
        t->Begin();
        break;
      case kEnd:
        t->Finish();
        break;
      default:
        t->pass_ = pass;
        t->Apply(now - at);
        break;
    }
  }
}

void Sequence::WriteFinal() {
  AdvanceSteps(duration());
  // Steps placed during that last pass (or grown past the end) are finished too.
  for (std::size_t i = 0; i < steps_.size() && !HasEnded(); ++i) {
    Tween* t = steps_[i].tween;
    if (!t->IsActive() || t->finishing_) continue;
    if (t->state_ == State::Waiting) t->Begin();
    if (t->IsActive()) t->Finish();
  }
}

void Sequence::MarkKilled() {
  Tween::MarkKilled();
  for (const Step& step : steps_) {
    if (step.tween->IsActive()) step.tween->MarkKilled();
  }
}

void Sequence::Reset() {
  Tween::Reset();
  ease_ = Ease::Linear;
  steps_.clear();
  appendPosition_ = 0;
  passCount_ = 0;
}

}  // namespace engine
