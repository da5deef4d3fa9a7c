#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Assert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyStepper.h"
#include "engine/physics/detail/RayTests.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : stepper_(std::make_unique<detail::BodyStepper>()) {
  // More than a scene of the game registers: the register, and the step's lists sized by it,
  // do not grow while a level is played.
  colliders_.reserve(512);
  statics_.reserve(colliders_.capacity());
}

PhysicsWorld::~PhysicsWorld() {
  // Anything still registered forgets this world, so its destructor does not reach back.
  for (Collider* c : colliders_) c->world_ = nullptr;
  for (Rigidbody* b : bodies_) b->world_ = nullptr;
}

// ---- Registry ----

void PhysicsWorld::Add(Collider& collider) {
  GH_ASSERT(collider.world_ == nullptr, "collider registered twice");
  collider.world_ = this;
  collider.worldIndex_ = colliders_.size();
  colliders_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
  GH_ASSERT(collider.world_ == this, "collider not registered here");
  // Swap with the last: registration order only breaks ties between equally near hits.
  const std::size_t i = collider.worldIndex_;
  GH_ASSERT(i < colliders_.size() && colliders_[i] == &collider, "collider index out of date");
  colliders_[i] = colliders_.back();
  colliders_[i]->worldIndex_ = i;
  colliders_.pop_back();
  collider.world_ = nullptr;
  // statics_ and the bodies' lists are rebuilt at the start of every step, before any use.
}

void PhysicsWorld::Add(Rigidbody& body) {
  GH_ASSERT(body.world_ == nullptr, "rigid body registered twice");
  body.world_ = this;
  bodies_.push_back(&body);
  body.colliders_.reserve(colliders_.capacity());  // here, not in the first step of play
}

void PhysicsWorld::Remove(Rigidbody& body) {
  GH_ASSERT(body.world_ == this, "rigid body not registered here");
  std::erase(bodies_, &body);
  body.world_ = nullptr;
  body.colliders_.clear();
}

// ---- Ray casts ----

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           int layerMask, RaycastHit& hit) const {
  hit = RaycastHit{};
  detail::PreparedRay ray;
  if (!detail::PrepareRay(origin, direction, maxDistance, ray)) return false;
  // Each candidate is first rejected by its cached world box against the nearest hit so
  // far, and only then tested exactly.
  float best = maxDistance;
  Collider* bestCollider = nullptr;
  detail::RayShapeHit bestHit;
  for (Collider* c : colliders_) {
    if (!LayerMask::Contains(layerMask, c->gameObject()->layer())) continue;
    const detail::WorldShape& shape = c->worldShape();
    if (!detail::RayOverlapsBounds(ray, shape.bounds, best)) continue;
    detail::RayShapeHit shapeHit;
    if (!detail::RayShape(ray, shape, best, shapeHit)) continue;
    if (bestCollider != nullptr && shapeHit.distance >= best) continue;
    best = shapeHit.distance;
    bestHit = shapeHit;
    bestCollider = c;
  }
  if (bestCollider == nullptr) return false;
  hit = detail::MakeRaycastHit(ray, bestHit, *bestCollider);
  return true;
}

// ---- Stepping ----

void PhysicsWorld::FixedStep(float dt) {
  if (!keepsTime_) {
    if (colliders_.empty() && bodies_.empty()) return;  // quiet: nothing to simulate yet
    keepsTime_ = true;
  }
  const double step = Time::fixedDeltaTime();
  if (!(step > 0) || !(dt > 0)) return;
  accumulated_ += dt;
  // A hair of tolerance: 60 frames of 1/60 s make exactly 50 steps despite rounding.
  constexpr double kTolerance = 1e-6;
  int steps = 0;
  while (accumulated_ + kTolerance >= step) {
    accumulated_ -= step;
    if (steps++ >= settings_.maxStepsPerFrame) continue;  // drop what a stall piled up
    Simulate(static_cast<float>(step));
  }
  if (accumulated_ < 0) accumulated_ = 0;
}

void PhysicsWorld::GatherColliders() {
  // Room for every collider up front, so the lists stop growing after the first step. Sized
  // by the register's capacity, not its size: they then grow only when the register does,
  // not with each collider that comes into play.
  statics_.clear();
  statics_.reserve(colliders_.capacity());
  for (Rigidbody* body : bodies_) {
    body->colliders_.clear();
    body->colliders_.reserve(colliders_.capacity());
  }
  for (Collider* c : colliders_) {
    Rigidbody* body = c->attachedRigidbody();
    if (body == nullptr) {
      statics_.push_back(c);
    } else if (body->world_ == this) {
      body->colliders_.push_back(c);
    }
    // A collider under a disabled body is neither static nor moved.
  }
}

void PhysicsWorld::Simulate(float seconds) {
  ++stepCount_;
  if (bodies_.empty() || !(seconds > 0)) return;
  GatherColliders();
  for (Rigidbody* body : bodies_) {
    if (body->isKinematic_) {
      body->contactCount_ = 0;
      continue;
    }
    stepper_->Step(*body, body->colliders_, statics_, settings_, seconds);
  }
}

}  // namespace engine
