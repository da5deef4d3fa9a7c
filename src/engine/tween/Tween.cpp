#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/detail/TweenDetail.h"

namespace engine {

namespace {

using tween::detail::CallSafely;

// Spherical interpolation along the shorter arc. Works for t outside [0, 1] too, which the
// back curves ask for.
Quat ShortestSlerp(const Quat& a, Quat b, float t) {
  float cosine = glm::dot(a, b);
  if (cosine < 0) {
    b = -b;
    cosine = -cosine;
  }
  if (cosine > 0.9995f) return glm::normalize(a * (1 - t) + b * t);
  const float angle = std::acos(std::min(cosine, 1.0f));
  const float sine = std::sin(angle);
  return (a * std::sin((1 - t) * angle) + b * std::sin(t * angle)) / sine;
}

Vec3 Mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

}  // namespace

Tween::~Tween() = default;

Tween* Tween::SetEase(Ease ease, float overshoot) {
  ease_ = ease;
  overshoot_ = overshoot;
  return this;
}

Tween* Tween::SetDelay(float seconds) {
  if (!(seconds >= 0)) {
    Log::Warning("Tween delay " + std::to_string(seconds) + " is not a time; using 0");
    seconds = 0;
  }
  delay_ = seconds;
  return this;
}

Tween* Tween::SetRealTime(bool realTime) {
  realTime_ = realTime;
  return this;
}

Tween* Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return this;
}

Tween* Tween::OnComplete(std::function<void()> callback, Expiry guard) {
  onComplete_ = std::move(callback);
  completeGuard_ = guard;
  return this;
}

void Tween::Kill(bool complete) {
  if (HasEnded()) return;
  if (!complete) {
    MarkKilled();
    return;
  }
  if (finishing_) return;  // already on its way to the end
  if (state_ == State::Waiting) Begin();
  if (HasEnded()) return;  // a start getter killed it
  Finish();
}

void Tween::Begin() {
  // Running first: a getter that kills or completes this tween finds it started.
  state_ = State::Running;
  switch (kind_) {
    case Kind::Float:
      if (getFloat_) {
        float start = to_.x;  // a getter that throws leaves the tween standing at its end
        CallSafely("start getter", [&] { start = getFloat_(); });
        from_.x = start;
      }
      break;
    case Kind::Vector:
      if (getVector_) {
        Vec3 start = to_;
        CallSafely("start getter", [&] { start = getVector_(); });
        from_ = start;
      }
      break;
    case Kind::Position:
      from_ = target_->position();
      break;
    case Kind::LocalPosition:
      from_ = target_->localPosition();
      break;
    case Kind::Scale:
      from_ = target_->localScale();
      break;
    case Kind::Rotation:
      fromRotation_ = target_->rotation();
      break;
    case Kind::LocalRotation:
      fromRotation_ = target_->localRotation();
      break;
    case Kind::LocalAxisRotation:
      appliedFraction_ = 0;
      break;
    case Kind::None:
    case Kind::Group:
      break;
  }
}

void Tween::Apply(float localTime) {
  // EvaluateEase clamps the progress to [0, 1].
  const float progress = duration_ > 0 ? localTime / duration_ : 1.0f;
  WriteEased(EvaluateEase(ease_, progress, overshoot_));
  if (HasEnded()) return;
  RunUpdateCallback();
}

void Tween::Finish() {
  // Order matters: the final value, then OnUpdate, then the tween counts as completed (so a
  // callback that asks about it or kills it sees it ended), then OnComplete.
  if (finishing_ || HasEnded()) return;
  finishing_ = true;
  WriteFinal();
  if (!HasEnded()) RunUpdateCallback();
  finishing_ = false;
  if (HasEnded()) return;
  End(State::Completed);
  if (onComplete_ && !completeGuard_.expired()) CallSafely("OnComplete", [&] { onComplete_(); });
}

void Tween::WriteFinal() {
  switch (kind_) {
    case Kind::Float:
      if (setFloat_) CallSafely("value callback", [&] { setFloat_(to_.x); });
      break;
    case Kind::Vector:
      if (setVector_) CallSafely("value callback", [&] { setVector_(to_); });
      break;
    case Kind::Rotation:
      target_->SetRotation(toRotation_);
      break;
    case Kind::LocalRotation:
      target_->SetLocalRotation(toRotation_);
      break;
    default:
      // The ends of these are exact already: the eased fraction of 1 writes `to`.
      WriteEased(1.0f);
      break;
  }
}

void Tween::WriteEased(float eased) {
  switch (kind_) {
    case Kind::Float:
      if (setFloat_) {
        const float value = from_.x + (to_.x - from_.x) * eased;
        CallSafely("value callback", [&] { setFloat_(value); });
      }
      break;
    case Kind::Vector:
      if (setVector_) {
        const Vec3 value = Mix(from_, to_, eased);
        CallSafely("value callback", [&] { setVector_(value); });
      }
      break;
    case Kind::Position:
    case Kind::LocalPosition: {
      const bool world = kind_ == Kind::Position;
      Vec3 p;
      if (axis_ < 0) {
        p = eased == 1.0f ? to_ : Mix(from_, to_, eased);
      } else {
        // Only this axis belongs to the tween: the others keep whatever else writes them.
        p = world ? target_->position() : target_->localPosition();
        p[axis_] = eased == 1.0f ? to_[axis_] : from_[axis_] + (to_[axis_] - from_[axis_]) * eased;
      }
      if (world) {
        target_->SetPosition(p);
      } else {
        target_->SetLocalPosition(p);
      }
      break;
    }
    case Kind::Scale:
      target_->SetLocalScale(eased == 1.0f ? to_ : Mix(from_, to_, eased));
      break;
    case Kind::Rotation:
      target_->SetRotation(ShortestSlerp(fromRotation_, toRotation_, eased));
      break;
    case Kind::LocalRotation:
      target_->SetLocalRotation(ShortestSlerp(fromRotation_, toRotation_, eased));
      break;
    case Kind::LocalAxisRotation: {
      // Turns by the part of the angle since the last write, about the object's own axis, so
      // a turn of any size is made in full and two turns of one object add up.
      const float step = degrees_ * (eased - appliedFraction_);
      appliedFraction_ = eased;
      if (step != 0) {
        target_->SetLocalRotation(
            glm::normalize(target_->localRotation() * math::AngleAxis(step, to_)));
      }
      break;
    }
    case Kind::None:
    case Kind::Group:
      break;
  }
}

void Tween::RunUpdateCallback() {
  if (onUpdate_) CallSafely("OnUpdate", [&] { onUpdate_(); });
}

void Tween::MarkKilled() { End(State::Killed); }

void Tween::End(State state) {
  state_ = state;
  endFrame_ = Time::frameCount();
}

bool Tween::BelongsTo(const GameObject& object) const {
  return owner_ == &object || target_ == &object.transform();
}

void Tween::Reset() {
  // A pooled tween reads as ended until it is handed out again.
  state_ = State::Killed;
  ease_ = kDefaultEase;
  overshoot_ = kDefaultOvershoot;
  duration_ = 0;
  owner_ = nullptr;
  kind_ = Kind::None;
  realTime_ = false;
  finishing_ = false;
  axis_ = -1;
  delay_ = 0;
  createdGameTime_ = 0;
  createdRealTime_ = 0;
  endFrame_ = 0;
  pass_ = 0;
  target_ = nullptr;
  sequence_ = nullptr;
  from_ = to_ = Vec3{0, 0, 0};
  fromRotation_ = toRotation_ = Quat{1, 0, 0, 0};
  degrees_ = 0;
  appliedFraction_ = 0;
  getFloat_ = nullptr;
  getVector_ = nullptr;
  setFloat_ = nullptr;
  setVector_ = nullptr;
  onUpdate_ = nullptr;
  onComplete_ = nullptr;
  completeGuard_ = {};
}

}  // namespace engine
