#pragma once

#include "engine/math/Math.h"

namespace engine {

// A half-line in world space: where it starts and the unit direction it goes in.
struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};

  // The point `distance` world units along the ray.
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
