/*
 * Keeps a body registered with the physics world while it is enabled, and cleans the values the
 * stepper works with. OnEnable adds it to the world; OnDisable, OnDestroy and the destructor all
 * go through Leave, which takes it out. Awake and OnDestroy also raise the world's body version,
 * so that colliders look again for their body.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr float kMinimumMass = 1e-7f;

std::string OwnerName(const Component& c) {
  return c.gameObject() ? c.gameObject()->name() : std::string("?");
}
}  // namespace

Rigidbody::~Rigidbody() { Leave(); }

void Rigidbody::SetMass(float mass) {
  // Negated so that NaN is caught as well; the stepper divides by the mass.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Warning("Rigidbody on " + OwnerName(*this) + ": mass " + std::to_string(mass) +
                 " must be above zero; using " + std::to_string(kMinimumMass));
    mass = kMinimumMass;
  }
  mass_ = mass;
}

// NaN fails the comparison too and becomes 0, like a negative drag.
void Rigidbody::SetDrag(float drag) { drag_ = drag > 0 ? drag : 0; }

void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = drag > 0 ? drag : 0; }

Vec3 Rigidbody::worldCenterOfMass() const {
  // Between steps the world's list may be stale; gather this body's colliders afresh.
  std::vector<Collider*> colliders;
  gameObject()->GetComponentsInChildren<Collider>(colliders);
  Vec3 sum{0, 0, 0};
  float volume = 0;
  for (Collider* c : colliders) {
    if (!c->isActiveAndEnabled() || c->attachedRigidbody() != this) continue;
    const detail::WorldShape& shape = c->worldShape();
    if (!shape.valid) continue;
    const float v = shape.Volume();
    // Volume 1 at x = 0 and volume 3 at x = 4 give 12 / 4 = 3.
    sum += shape.center * v;
    volume += v;
  }
  return volume > 0 ? sum / volume : transform().position();
}

void Rigidbody::Awake() {
  // Colliders below may have taken themselves for static until now.
  if (Engine* engine = Engine::TryCurrent()) engine->Get<PhysicsWorld>().BodiesChanged();
}

void Rigidbody::OnEnable() {
  // A body already registered must not be listed twice.
  if (world_ != nullptr) return;
  if (Engine* engine = Engine::TryCurrent()) engine->Get<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() { Leave(); }

void Rigidbody::OnDestroy() {
  Leave();
  if (Engine* engine = Engine::TryCurrent()) {
    // Find may give null, and then there is no version to raise.
    if (PhysicsWorld* world = engine->Find<PhysicsWorld>()) world->BodiesChanged();
  }
}

void Rigidbody::Leave() {
  if (world_ != nullptr) world_->Remove(*this);
  contactCount_ = 0;
}

}  // namespace engine
