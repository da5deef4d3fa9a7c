#pragma once

#include "engine/math/Bounds.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine {
class Collider;
struct RaycastHit;
}  // namespace engine

namespace engine::detail {

// A ray prepared once for many tests: unit direction and its inverse for the slab test.
struct PreparedRay {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  Vec3 inverseDirection{0, 0, 1};
};

// The ray of a cast from `origin` along `direction` (made unit) within `maxDistance` world
// units. False for a cast that can never hit: a zero or non-finite direction, a length that is
// negative or not a number, or an origin that is not finite.
bool PrepareRay(const Vec3& origin, const Vec3& direction, float maxDistance, PreparedRay& ray);

// Whether the ray meets the box anywhere within [0, maxDistance] (an origin inside counts).
bool RayOverlapsBounds(const PreparedRay& ray, const Bounds& bounds, float maxDistance);

// Where the ray enters a shape: distance from the origin and the outward surface normal.
// A ray whose origin is inside the shape does not enter it and gets no hit.
struct RayShapeHit {
  float distance = 0;
  Vec3 normal{0, 1, 0};
};

bool RayShape(const PreparedRay& ray, const WorldShape& shape, float maxDistance, RayShapeHit& hit);

// What a cast reports when `ray` enters `collider` as `shapeHit` says.
RaycastHit MakeRaycastHit(const PreparedRay& ray, const RayShapeHit& shapeHit, Collider& collider);

}  // namespace engine::detail
