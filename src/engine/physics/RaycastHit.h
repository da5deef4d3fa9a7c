#pragma once

#include "engine/math/Math.h"

namespace engine {

class Collider;
class Transform;

// What a ray cast found: the world point where the ray entered the collider, the outward
// surface normal there (unit), the distance from the ray's origin in world units, the
// collider and its transform. The pointers stay valid while the collider's object lives.
struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
  Collider* collider = nullptr;
  Transform* transform = nullptr;
};

}  // namespace engine
