#pragma once

#include <limits>

#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// The game's way into the physics of the current engine (its PhysicsWorld). Without an engine
// every cast misses and the gravity reads as the default.
class Physics {
 public:
  // The nearest hit along `direction` (made unit; a zero direction never hits) within
  // `maxDistance` world units, among the enabled colliders of active objects whose layer is
  // in `layerMask`. A ray that starts inside a collider does not hit that collider, as in
  // most game engines: a cast from inside a box finds what lies beyond it. On a miss `hit`
  // is reset and the result is false.
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit);
  // The same, when only whether something is there matters.
  static bool Raycast(const Vec3& origin, const Vec3& direction,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = LayerMask::kDefaultRaycastLayers);

  // Acceleration of every body that uses gravity, world units per second squared; (0, -9.81,
  // 0) in a new engine.
  static Vec3 gravity();
  static void SetGravity(const Vec3& gravity);
};

}  // namespace engine
