#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis of its object (`direction` 0 = x, 1 = y, 2 = z): a cylinder
// of `radius` with a half sphere at each end, `height` long from tip to tip, around `center`.
// In the world the height follows the object's scale along that axis and the radius the
// larger scale of the other two; a height below twice the radius leaves a sphere.
class CapsuleCollider final : public Collider {
 public:
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  // An axis other than 0, 1 or 2 is logged and ignored.
  void SetDirection(int axis);

 protected:
  detail::WorldShape BuildWorldShape() const override;

 private:
  Vec3 center_{0, 0, 0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
