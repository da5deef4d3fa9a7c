#include "engine/physics/Collider.h"

#include "engine/app/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/RayTests.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider::~Collider() { Leave(); }

void Collider::OnEnable() {
  if (world_ != nullptr) return;
  if (Engine* engine = Engine::TryCurrent()) engine->Get<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() { Leave(); }

void Collider::OnDestroy() { Leave(); }

void Collider::Leave() {
  if (world_ != nullptr) world_->Remove(*this);
}

const detail::WorldShape& Collider::worldShape() const {
  const std::uint64_t version = transform().worldVersion();
  if (version != shapeVersion_) {
    shape_ = BuildWorldShape();
    shapeVersion_ = version;
  }
  return shape_;
}

Bounds Collider::bounds() const { return worldShape().bounds; }

Rigidbody* Collider::attachedRigidbody() const {
  if (world_ == nullptr) return gameObject()->GetComponentInParent<Rigidbody>();
  // Re-resolved only when this object or one above got another parent, a rigid body came or
  // went somewhere in the world, or the one found was destroyed (it is skipped from then on,
  // though it stays until the end of the frame) or disabled; never because something moved.
  const std::uint64_t hierarchy = transform().hierarchyVersion();
  const std::uint64_t bodies = world_->bodyVersion();
  if (hierarchy != bodyHierarchyVersion_ || bodies != bodyWorldVersion_ ||
      (body_ != nullptr && !body_->isActiveAndEnabled())) {
    body_ = gameObject()->GetComponentInParent<Rigidbody>();
    bodyHierarchyVersion_ = hierarchy;
    bodyWorldVersion_ = bodies;
  }
  return body_;
}

bool Collider::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                       RaycastHit& hit) {
  hit = RaycastHit{};
  detail::PreparedRay ray;
  if (!detail::PrepareRay(origin, direction, maxDistance, ray)) return false;
  detail::RayShapeHit shapeHit;
  if (!detail::RayShape(ray, worldShape(), maxDistance, shapeHit)) return false;
  hit = detail::MakeRaycastHit(ray, shapeHit, *this);
  return true;
}

}  // namespace engine
