/*
 * Holds a sphere's local centre and radius, reports each change through ShapeChanged, and builds
 * the world shape from the transform's matrix and scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

void SphereCollider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

detail::WorldShape SphereCollider::BuildWorldShape() const {
  const Transform& t = transform();
  return detail::MakeSphereShape(t.localToWorldMatrix(), t.lossyScale(), center_, radius_);
}

}  // namespace engine
