/*
 * Forwards static calls to the PhysicsWorld of the current engine, looked up afresh on each call,
 * with a fallback when there is none.
 */
#include "engine/physics/Physics.h"

#include "engine/app/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit) {
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) {
    // Clears what an earlier cast may have left in the caller's hit.
    hit = RaycastHit{};
    return false;
  }
  return engine->Get<PhysicsWorld>().Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, maxDistance, layerMask, hit);
}

Vec3 Physics::gravity() {
  Engine* engine = Engine::TryCurrent();
  // The fallback reads a freshly built PhysicsSettings, so a gravity passed to SetGravity while no
  // engine exists is dropped, not remembered.
  return engine ? engine->Get<PhysicsWorld>().settings().gravity : PhysicsSettings{}.gravity;
}

void Physics::SetGravity(const Vec3& gravity) {
  if (Engine* engine = Engine::TryCurrent())
    engine->Get<PhysicsWorld>().settings().gravity = gravity;
}

}  // namespace engine
