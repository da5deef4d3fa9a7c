#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box given in the object's local space: its centre and full size. The object's rotation
// and scale, non-uniform included, carry it into the world as an oriented box.
class BoxCollider final : public Collider {
 public:
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);
  const Vec3& size() const { return size_; }
  // Negative sizes count as their absolute value.
  void SetSize(const Vec3& size);

 protected:
  detail::WorldShape BuildWorldShape() const override;

 private:
  Vec3 center_{0, 0, 0};
  Vec3 size_{1, 1, 1};
};

}  // namespace engine
