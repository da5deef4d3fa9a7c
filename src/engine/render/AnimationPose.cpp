/*
 * Collects one key per transform, however many channels are set on it; setting a channel twice
 * keeps the last value.
 */
#include "engine/render/AnimationPose.h"

namespace engine {

// The reference is good only until the next key is added, since growing the vector may move the
// keys.
AnimationPose::Key& AnimationPose::KeyFor(Transform& target) {
  for (Key& key : keys_) {
    if (key.target == &target) return key;
  }
  keys_.push_back(Key{.target = &target});
  return keys_.back();
}

void AnimationPose::SetLocalPosition(Transform& target, const Vec3& position) {
  Key& key = KeyFor(target);
  key.channels |= kPosition;
  key.position = position;
}

void AnimationPose::SetLocalRotation(Transform& target, const Quat& rotation) {
  Key& key = KeyFor(target);
  key.channels |= kRotation;
  // Unit length is what the animator's slerp expects.
  key.rotation = glm::normalize(rotation);
}

void AnimationPose::SetLocalEulerAngles(Transform& target, const Vec3& degrees) {
  SetLocalRotation(target, math::FromEuler(degrees));
}

void AnimationPose::SetLocalScale(Transform& target, const Vec3& scale) {
  Key& key = KeyFor(target);
  key.channels |= kScale;
  key.scale = scale;
}

}  // namespace engine
