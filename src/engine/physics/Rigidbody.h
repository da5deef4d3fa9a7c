#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;
class PhysicsWorld;
namespace detail {
class BodyStepper;
}

// A body that the physics world moves at its fixed 50 Hz steps: gravity, velocity, spin and
// contacts of its own colliders (enabled colliders on its object and children that have no
// nearer body) against static colliders. It moves its object's world position and rotation.
//
// A kinematic body does not move by itself: whoever owns it moves its transform, and its
// velocity is kept untouched, so switching kinematic off starts the body off with whatever
// velocity it was last given. Units: mass in kilograms, velocity in world units per second,
// angular velocity in radians per second about world axes, drags per second.
class Rigidbody final : public Component {
 public:
  float mass() const { return mass_; }
  // A mass that is not above zero is logged and raised to a tiny positive mass.
  void SetMass(float mass);

  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic) { isKinematic_ = kinematic; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use) { useGravity_ = use; }

  const Vec3& velocity() const { return velocity_; }
  void SetVelocity(const Vec3& velocity) { velocity_ = velocity; }
  // Radians per second about world axes.
  const Vec3& angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vec3& radiansPerSecond) { angularVelocity_ = radiansPerSecond; }

  // Share of the velocity (and of the spin) lost per second of flight; 0 keeps all of it.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  // The world centre of mass: the volume-weighted centre of its colliders, or the object's
  // position when it has none.
  Vec3 worldCenterOfMass() const;

  // How many contacts with static colliders held the body in its last fixed step (0 in
  // flight, or while kinematic).
  int contactCount() const { return contactCount_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~Rigidbody() override;

 private:
  friend class PhysicsWorld;
  friend class detail::BodyStepper;
  void Leave();

  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  int contactCount_ = 0;

  PhysicsWorld* world_ = nullptr;     // set while registered
  std::vector<Collider*> colliders_;  // its colliders, gathered by the world for each step
};

}  // namespace engine
