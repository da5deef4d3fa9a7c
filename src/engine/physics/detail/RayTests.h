#pragma once

#include "engine/math/Bounds.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine::detail {

// A ray prepared once for many tests: unit direction and its inverse for the slab test.
struct PreparedRay {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  Vec3 inverseDirection{0, 0, 1};
};

PreparedRay PrepareRay(const Vec3& origin, const Vec3& unitDirection);

// Whether the ray meets the box anywhere within [0, maxDistance] (an origin inside counts).
bool RayOverlapsBounds(const PreparedRay& ray, const Bounds& bounds, float maxDistance);

// Where the ray enters a shape: distance from the origin and the outward surface normal.
// A ray whose origin is inside the shape does not enter it and gets no hit.
struct RayShapeHit {
  float distance = 0;
  Vec3 normal{0, 1, 0};
};

bool RayShape(const PreparedRay& ray, const WorldShape& shape, float maxDistance, RayShapeHit& hit);

}  // namespace engine::detail
