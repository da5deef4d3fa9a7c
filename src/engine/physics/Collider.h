#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/physics/detail/WorldShape.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct RaycastHit;

// Base of the shapes that ray casts hit and rigid bodies touch. A collider takes part while it
// is enabled on an object that is active in the scene: it joins the physics world in OnEnable
// and leaves it in OnDisable (and OnDestroy). It follows its object: the world shape is
// rebuilt from the transform whenever Transform::worldVersion() moves, or a shape setting
// changes.
//
// A collider belongs to the nearest Rigidbody on its object or a parent (attachedRigidbody);
// a collider with none is static, and moving bodies collide with static colliders only.
class Collider : public Component {
 public:
  ~Collider() override;

  // The world axis-aligned box around the shape, in world units (also for colliders that are
  // disabled or not in a scene).
  Bounds bounds() const;

  // The nearest Rigidbody on this object or its parents, or nullptr. Valid while that body's
  // object lives.
  Rigidbody* attachedRigidbody() const;

  // A ray against this collider alone, whatever its layer and enabled state; same rules as
  // Physics::Raycast (a unit direction is made from `direction`; an origin inside misses).
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit);

  // The shape in world space, rebuilt if the object moved. The reference stays valid until the
  // next call on this collider.
  const detail::WorldShape& worldShape() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider() = default;
  // The world shape for the current transform of the object.
  virtual detail::WorldShape BuildWorldShape() const = 0;
  // Called by the shape setters: the cached world shape is stale.
  void ShapeChanged() { shapeVersion_ = 0; }

 private:
  friend class PhysicsWorld;
  void Leave();

  mutable detail::WorldShape shape_;
  mutable std::uint64_t shapeVersion_ = 0;  // the transform's world version it was built at
  mutable Rigidbody* body_ = nullptr;
  mutable std::uint64_t bodyHierarchyVersion_ = 0;  // the transform's hierarchy version
  mutable std::uint64_t bodyWorldVersion_ = 0;
  PhysicsWorld* world_ = nullptr;  // set while registered
  std::size_t worldIndex_ = 0;
};

}  // namespace engine
