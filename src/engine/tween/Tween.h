#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Expiry.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class Sequence;
class Transform;
class TweenSystem;

namespace tween::detail {
struct Factory;
}

// One animation of a value from a start to an end over `duration` seconds, made by the
// functions of engine/tween/Tweens.h and run by the TweenSystem at the animation step of every
// frame. Progress is measured against the clock (game time, or real time after SetRealTime):
// a tween made at time t0 shows the eased value for (now - t0 - delay) / duration, reads its
// start value when the delay is over, and completes (final value, OnUpdate, then OnComplete)
// at the first animation step where that reaches 1.
//
// Tweens are pooled by the TweenSystem. A Tween* stays valid until the end of the frame in
// which the tween completes or is killed; after that the object may be reused for another
// tween, so do not keep the pointer past that.
class Tween {
 public:
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // The curve of the progress; `overshoot` shapes the back curves. OutQuad unless set.
  Tween* SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  // Seconds to wait before starting. Not used while the tween is a step of a sequence.
  Tween* SetDelay(float seconds);
  // Real time runs on while the game's time scale is 0 (menu fades); game time by default.
  Tween* SetRealTime(bool realTime = true);
  // Runs after every write of the value, the final one included.
  Tween* OnUpdate(std::function<void()> callback);
  // Runs once, after the final value is written. Not run when the tween is killed without
  // completing, nor when its owner or target is destroyed, nor once `guard` has expired (the
  // tween itself runs on: the guard is the callback's).
  Tween* OnComplete(std::function<void()> callback, Expiry guard = {});

  // Stops the tween. With `complete`, the final value is written and OnComplete runs first
  // (a tween still in its delay reads its start first). Nothing happens to a tween that has
  // already ended.
  void Kill(bool complete = false);

  // Waiting for its delay or running; false once completed or killed.
  bool IsActive() const { return state_ == State::Waiting || state_ == State::Running; }

  float duration() const { return duration_; }
  float delay() const { return delay_; }
  Ease ease() const { return ease_; }
  bool isRealTime() const { return realTime_; }
  // The object this tween belongs to (killed with it); nullptr for a tween without owner.
  GameObject* owner() const { return owner_; }
  // The sequence that drives this tween, or nullptr for a tween that runs on its own.
  Sequence* sequence() const { return sequence_; }

 protected:
  enum class State : std::uint8_t { Waiting, Running, Completed, Killed };

  Tween() = default;  // pooled tweens are made by the TweenSystem alone

  bool HasEnded() const { return state_ == State::Completed || state_ == State::Killed; }

  // Reads the start values; the tween is running from then on.
  virtual void Begin();
  // Shows the tween `localTime` seconds after its start (0 to duration), then OnUpdate.
  virtual void Apply(float localTime);
  // Writes the final value, then OnUpdate, then marks the tween completed and runs OnComplete.
  void Finish();
  // The final value of Finish; a sequence completes its steps here.
  virtual void WriteFinal();
  // Marks the tween (and, for a sequence, its steps) killed without any callback.
  virtual void MarkKilled();
  // Back to a blank tween for the pool.
  virtual void Reset();

  void SetDuration(float seconds) { duration_ = seconds; }
  void RunUpdateCallback();

 private:
  friend class Sequence;
  friend class TweenSystem;
  friend struct tween::detail::Factory;

  // What the tween writes; set once by the factory.
  enum class Kind : std::uint8_t {
    None,
    Float,
    Vector,
    Position,
    LocalPosition,
    Scale,
    Rotation,
    LocalRotation,
    LocalAxisRotation,
    Group,  // a sequence
  };

  void WriteEased(float eased);
  void End(State state);
  // True when this tween belongs to `object`: owned by it, or writing its transform.
  bool BelongsTo(const GameObject& object) const;

  State state_ = State::Killed;  // until the TweenSystem hands it out
  Kind kind_ = Kind::None;
  Ease ease_ = kDefaultEase;
  float overshoot_ = kDefaultOvershoot;
  float duration_ = 0;
  GameObject* owner_ = nullptr;
  bool realTime_ = false;
  bool finishing_ = false;  // inside Finish: a Kill(true) from a callback changes nothing
  int axis_ = -1;           // position tweens: 0, 1, 2 write x, y or z only; -1 all three
  float delay_ = 0;
  double createdGameTime_ = 0;
  double createdRealTime_ = 0;
  std::uint64_t endFrame_ = 0;  // frame in which the tween completed or was killed
  std::uint32_t pass_ = 0;      // the parent sequence's last pass that updated this step
  Transform* target_ = nullptr;
  Sequence* sequence_ = nullptr;

  Vec3 from_{0, 0, 0};  // float tweens use x
  Vec3 to_{0, 0, 0};    // local axis rotation: the axis
  Quat fromRotation_{1, 0, 0, 0};
  Quat toRotation_{1, 0, 0, 0};
  float degrees_ = 0;          // local axis rotation: the whole turn
  float appliedFraction_ = 0;  // local axis rotation: the part of the turn already made

  std::function<float()> getFloat_;
  std::function<Vec3()> getVector_;
  std::function<void(float)> setFloat_;
  std::function<void(const Vec3&)> setVector_;
  std::function<void()> onUpdate_;
  std::function<void()> onComplete_;
  Expiry completeGuard_;
};

}  // namespace engine
