#pragma once

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/physics/detail/Contacts.h"

namespace engine {
class Collider;
class Rigidbody;
struct PhysicsSettings;
}  // namespace engine

namespace engine::detail {

// Moves one rigid body through one fixed step against the static colliders. In order:
//   1. gravity and drag change the velocity;
//   2. the contacts at the current pose are found;
//   3. impulses at the contacts take away the velocity into the surfaces (with a small
//      bounce for fast approaches) and rub off sliding with Coulomb friction; impulses at
//      points off the centre of mass spin the body;
//   4. the pose moves on by the velocity and the spin;
//   5. what still overlaps is pushed out along the direction of least penetration.
// Scratch lists are kept between steps, so a steady simulation does not allocate.
class BodyStepper {
 public:
  void Step(Rigidbody& body, const std::vector<Collider*>& own,
            const std::vector<Collider*>& statics, const PhysicsSettings& settings, float dt);

 private:
  struct MassProperties {
    Vec3 centerOfMass{0, 0, 0};
    float mass = 1;
    float inverseMass = 1;
    glm::mat3 inverseInertia{1.0f};  // world axes
    Bounds bounds;
    bool hasShape = false;
  };
  struct SolverPoint {
    Vec3 arm{0, 0, 0};  // from the centre of mass to the contact
    Vec3 normal{0, 1, 0};
    Vec3 tangent[2];
    float normalMass = 0;
    float tangentMass[2] = {0, 0};
    float targetSpeed = 0;  // normal speed wanted after the step (a bounce, or 0)
    float normalImpulse = 0;
    float tangentImpulse[2] = {0, 0};
  };

  static MassProperties ComputeMass(const Rigidbody& body, const std::vector<Collider*>& own);
  void Detect(const std::vector<Collider*>& own);
  void Solve(Rigidbody& body, const MassProperties& mass, const PhysicsSettings& settings);
  static void Integrate(Rigidbody& body, const MassProperties& mass, float dt);
  void PushOut(Rigidbody& body, const std::vector<Collider*>& own, float slop);

  std::vector<const Collider*> candidates_;
  std::vector<Contact> contacts_;
  std::vector<SolverPoint> points_;
};

}  // namespace engine::detail
