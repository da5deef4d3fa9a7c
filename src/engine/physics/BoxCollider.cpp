/*
 * Keeps a box's local centre and size; each setter marks the cached world shape stale, so the next
 * worldShape() call rebuilds it.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

void BoxCollider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  ShapeChanged();
}

detail::WorldShape BoxCollider::BuildWorldShape() const {
  return detail::MakeBoxShape(transform().localToWorldMatrix(), center_, size_);
}

}  // namespace engine
