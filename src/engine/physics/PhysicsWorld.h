#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
struct RaycastHit;
namespace detail {
class BodyStepper;
}

// Tuning of the simulation, the same for every body and contact.
struct PhysicsSettings {
  Vec3 gravity{0, -9.81f, 0};      // world units per second squared
  float friction = 0.6f;           // Coulomb coefficient of every contact
  float bounciness = 0.1f;         // share of the approach speed a bounce gives back
  float bounceThreshold = 1.0f;    // slower approaches (world units per second) do not bounce
  float penetrationSlop = 0.005f;  // overlap left in place (world units): resting contacts stay
  int solverIterations = 100;      // most rounds of contact impulses per step
  float maxAngularSpeed = 50.0f;   // radians per second
  int maxStepsPerFrame = 20;       // fixed steps one frame may run; the rest is dropped
};

// The physics of the current engine: the registry of live colliders and rigid bodies, ray
// casts among the colliders, and the fixed-rate stepping of the bodies. One of the engine's
// systems (engine/systems/EngineSystems.cpp), there from the engine's start; Physics is the
// short way in for game code.
class PhysicsWorld final : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Physics;

  PhysicsWorld();
  ~PhysicsWorld() override;

  // Step 3 of the frame: adds the frame's game time `dt` (seconds) and runs as many whole
  // fixed steps of Time::fixedDeltaTime() (0.02 s) as fit; the remainder waits for the next
  // frame.
  //
  // An empty world keeps no time: its clock starts in the first frame that finds a collider
  // or a rigid body registered, and from then on it counts every frame, empty or not. The
  // fixed steps are thus laid out from the moment there is something to simulate, however
  // long the engine ran before that, and a level torn down between two others does not move
  // the phase of the next one's steps.
  //
  //   frame  registered at step 3            time kept   steps run (1/60 s frames)
  //   -----  ------------------------------  ----------  -------------------------
  //   1      nothing                         none        0
  //   2      a collider (added in frame 1)   1/60 s      0
  //   3      the collider                    2/60 s      1 (0.02 s), 0.0133 s left
  //   ...    nothing any more                counted     steps go on, with no bodies
  void FixedStep(float dt) override;
  // One step of `seconds` now, outside the frame's accumulation.
  void Simulate(float seconds);

  // The nearest collider entered by the ray from `origin` along `direction` (made unit)
  // within `maxDistance` world units, among the enabled colliders of active objects whose
  // layer is in `layerMask`. A ray starting inside a collider does not hit that collider.
  // On a miss `hit` is reset and the result is false.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
               RaycastHit& hit) const;

  PhysicsSettings& settings() { return settings_; }
  const PhysicsSettings& settings() const { return settings_; }

  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t bodyCount() const { return bodies_.size(); }
  // Fixed steps run since the world was made.
  std::uint64_t stepCount() const { return stepCount_; }

  // Grows whenever a rigid body appears or goes away, so that colliders know to look again
  // for the body they belong to.
  std::uint64_t bodyVersion() const { return bodyVersion_; }
  void BodiesChanged() { ++bodyVersion_; }

 private:
  friend class Collider;
  friend class Rigidbody;
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  // Sorts the colliders into the static ones and each simulated body's own.
  void GatherColliders();

  PhysicsSettings settings_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> statics_;
  std::unique_ptr<detail::BodyStepper> stepper_;
  double accumulated_ = 0;
  bool keepsTime_ = false;  // since the first frame that found something registered
  std::uint64_t stepCount_ = 0;
  std::uint64_t bodyVersion_ = 1;
};

}  // namespace engine
