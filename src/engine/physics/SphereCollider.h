#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center` (object-local). Its world radius is `radius` times the largest
// absolute axis of the object's world scale, so it stays round under any scale.
class SphereCollider final : public Collider {
 public:
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);
  float radius() const { return radius_; }
  // A negative radius counts as its absolute value.
  void SetRadius(float radius);

 protected:
  detail::WorldShape BuildWorldShape() const override;

 private:
  Vec3 center_{0, 0, 0};
  float radius_ = 0.5f;
};

}  // namespace engine
