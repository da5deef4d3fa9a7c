/*
 * Builds every kind of tween from one pooled object: the public functions choose a kind and an end
 * value, and Factory takes a blank tween from the TweenSystem and fills in the fields that this
 * kind uses. The tween is already on the system's running list when it comes back, so a caller has
 * nothing to start. No value is written here; the first write comes at an animation step, once the
 * delay is over. Stopping by owner goes to the same system.
 */
#include "engine/tween/Tweens.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tween {

namespace detail {

// Fills in the tweens that the functions below make; the only code outside the tween classes
// that sets what a tween writes.
struct Factory {
  using Kind = Tween::Kind;

  static TweenSystem& System() { return Engine::Get<TweenSystem>(); }

  // NewTween has already registered the tween as waiting, with its creation times set and a
  // negative or NaN duration replaced by 0. The kind has to be filled in before the next animation
  // step, which may begin the tween.
  static Tween* Make(GameObject* owner, Kind kind, float duration) {
    Tween* tween = System().NewTween(owner, duration);
    tween->kind_ = kind;
    return tween;
  }

  // `from` is the start as given; a non-empty `getFrom` supplies it when the tween starts instead.
  // Floats travel in the x component of the vector fields.
  static Tween* FloatValue(GameObject* owner, float from, std::function<float()> getFrom, float to,
                           float duration, std::function<void(float)> onValue) {
    Tween* tween = Make(owner, Kind::Float, duration);
    tween->from_.x = from;
    tween->to_.x = to;
    tween->getFloat_ = std::move(getFrom);
    tween->setFloat_ = std::move(onValue);
    return tween;
  }

  static Tween* VectorValue(GameObject* owner, Vec3 from, std::function<Vec3()> getFrom, Vec3 to,
                            float duration, std::function<void(const Vec3&)> onValue) {
    Tween* tween = Make(owner, Kind::Vector, duration);
    tween->from_ = from;
    tween->to_ = to;
    tween->getVector_ = std::move(getFrom);
    tween->setVector_ = std::move(onValue);
    return tween;
  }

  // The owner is always the transform's own object, so the tween is killed when that object is
  // destroyed and `target_` is not used after it.
  static Tween* OnTransform(Transform& transform, Kind kind, float duration) {
    Tween* tween = Make(transform.gameObject(), kind, duration);
    tween->target_ = &transform;
    return tween;
  }

  // Serves world position, local position and scale alike; `axis` is 0, 1 or 2 for a single
  // component of `to`, or -1 for all three.
  static Tween* Position(Transform& transform, Kind kind, Vec3 to, int axis, float duration) {
    Tween* tween = OnTransform(transform, kind, duration);
    tween->to_ = to;
    tween->axis_ = axis;
    return tween;
  }

  // The angles become a quaternion at once, which keeps an orientation but no count of turns: 370
  // degrees about one axis ends as 10 does.
  static Tween* Rotation(Transform& transform, Kind kind, Vec3 eulerTo, float duration) {
    Tween* tween = OnTransform(transform, kind, duration);
    tween->toRotation_ = math::FromEuler(eulerTo);
    return tween;
  }

  // Here `to_` holds the axis, not an end value. The angle stays a plain number, so 720 remains
  // two full turns.
  static Tween* AxisRotation(Transform& transform, Vec3 axis, float degrees, float duration) {
    Tween* tween = OnTransform(transform, Kind::LocalAxisRotation, duration);
    tween->to_ = axis;
    tween->degrees_ = degrees;
    return tween;
  }

  // Needs no Make: the system itself sets the Group kind, and the sequence starts with duration 0.
  static Sequence* NewSequence(GameObject* owner) { return System().NewSequence(owner); }
};

}  // namespace detail

using detail::Factory;
using Kind = Factory::Kind;

namespace {
// `axis` must be 0 to 2. OnAxis(1, 5) gives (0, 5, 0); the zeros are only filler, so callers pass
// the same index on as the tween's axis.
Vec3 OnAxis(int axis, float value) {
  Vec3 v{0, 0, 0};
  v[axis] = value;
  return v;
}
}  // namespace

Tween* Value(GameObject* owner, float from, float to, float duration,
             std::function<void(float)> onValue) {
  return Factory::FloatValue(owner, from, nullptr, to, duration, std::move(onValue));
}

Tween* Value(GameObject* owner, std::function<float()> getFrom, float to, float duration,
             std::function<void(float)> onValue) {
  // `to` merely fills the start slot until `getFrom` is read.
  return Factory::FloatValue(owner, to, std::move(getFrom), to, duration, std::move(onValue));
}

Tween* Value(GameObject* owner, Vec3 from, Vec3 to, float duration,
             std::function<void(const Vec3&)> onValue) {
  return Factory::VectorValue(owner, from, nullptr, to, duration, std::move(onValue));
}

Tween* Value(GameObject* owner, std::function<Vec3()> getFrom, Vec3 to, float duration,
             std::function<void(const Vec3&)> onValue) {
  return Factory::VectorValue(owner, to, std::move(getFrom), to, duration, std::move(onValue));
}

Tween* Move(Transform& transform, Vec3 worldTo, float duration) {
  return Factory::Position(transform, Kind::Position, worldTo, -1, duration);
}
Tween* MoveX(Transform& transform, float worldX, float duration) {
  return Factory::Position(transform, Kind::Position, OnAxis(0, worldX), 0, duration);
}
Tween* MoveY(Transform& transform, float worldY, float duration) {
  return Factory::Position(transform, Kind::Position, OnAxis(1, worldY), 1, duration);
}
Tween* MoveZ(Transform& transform, float worldZ, float duration) {
  return Factory::Position(transform, Kind::Position, OnAxis(2, worldZ), 2, duration);
}

Tween* LocalMove(Transform& transform, Vec3 localTo, float duration) {
  return Factory::Position(transform, Kind::LocalPosition, localTo, -1, duration);
}
Tween* LocalMoveX(Transform& transform, float localX, float duration) {
  return Factory::Position(transform, Kind::LocalPosition, OnAxis(0, localX), 0, duration);
}
Tween* LocalMoveY(Transform& transform, float localY, float duration) {
  return Factory::Position(transform, Kind::LocalPosition, OnAxis(1, localY), 1, duration);
}
Tween* LocalMoveZ(Transform& transform, float localZ, float duration) {
  return Factory::Position(transform, Kind::LocalPosition, OnAxis(2, localZ), 2, duration);
}

Tween* Scale(Transform& transform, Vec3 localScaleTo, float duration) {
  return Factory::Position(transform, Kind::Scale, localScaleTo, -1, duration);
}

Tween* Rotate(Transform& transform, Vec3 worldEulerTo, float duration) {
  return Factory::Rotation(transform, Kind::Rotation, worldEulerTo, duration);
}
Tween* LocalRotate(Transform& transform, Vec3 localEulerTo, float duration) {
  return Factory::Rotation(transform, Kind::LocalRotation, localEulerTo, duration);
}

Tween* LocalAxisRotate(Transform& transform, Vec3 localAxis, float degrees, float duration) {
  return Factory::AxisRotation(transform, localAxis, degrees, duration);
}

Sequence* NewSequence(GameObject* owner) { return Factory::NewSequence(owner); }

int Kill(GameObject* owner, bool complete) {
  // Tweens made without an owner can't be stopped through here; a null owner matches nothing.
  if (owner == nullptr) return 0;
  // Find, unlike the Get used for making tweens, may yield null here; with no system there is
  // nothing to kill, and the count is 0.
  TweenSystem* system = Engine::Find<TweenSystem>();
  return system ? system->Kill(*owner, complete) : 0;
}

}  // namespace engine::tween
