#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Transform;

// Local position, rotation and scale targets for some transforms, filled by an animator
// state's pose function every frame. Channels a pose leaves unset are left to the other
// layers of the animator (or to the transform's rest values).
class AnimationPose {
 public:
  enum Channel : std::uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };

  struct Key {
    Transform* target = nullptr;
    std::uint8_t channels = 0;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
  };

  void SetLocalPosition(Transform& target, const Vec3& position);
  void SetLocalRotation(Transform& target, const Quat& rotation);
  // Degrees, applied Z, then X, then Y.
  void SetLocalEulerAngles(Transform& target, const Vec3& degrees);
  void SetLocalScale(Transform& target, const Vec3& scale);

  const std::vector<Key>& keys() const { return keys_; }
  void Clear() { keys_.clear(); }

 private:
  Key& KeyFor(Transform& target);

  std::vector<Key> keys_;
};

}  // namespace engine
