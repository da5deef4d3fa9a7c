/*
 * Holds a capsule's local dimensions and turns them into a world shape on demand: accepted changes
 * only invalidate the cache in Collider, and worldShape() later calls BuildWorldShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // Rejected before anything is stored, so the old direction and the cached shape both stay in
  // force. The owner reads "?" when there is no game object to name.
  if (axis < 0 || axis > 2) {
    const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
    Log::Error("CapsuleCollider on " + owner + ": direction " + std::to_string(axis) +
               " is not an axis (0, 1 or 2); keeping " + std::to_string(direction_));
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

detail::WorldShape CapsuleCollider::BuildWorldShape() const {
  const Transform& t = transform();
  return detail::MakeCapsuleShape(t.localToWorldMatrix(), t.lossyScale(), center_, radius_, height_,
                                  direction_);
}

}  // namespace engine
