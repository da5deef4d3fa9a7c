#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine::detail {

// Whether two world boxes overlap once each is grown by `margin` world units.
bool BoundsOverlap(const Bounds& a, const Bounds& b, float margin);

// The point of segment a-b nearest to p (a when the segment has no length).
Vec3 ClosestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b);
float DistanceSquaredToSegment(const Vec3& p, const Vec3& a, const Vec3& b);

// Parameters s (on p0-p1) and t (on q0-q1), each in [0, 1], of the nearest pair of points of
// two segments.
void ClosestSegmentParameters(const Vec3& p0, const Vec3& p1, const Vec3& q0, const Vec3& q1,
                              float& s, float& t);

// Signed distance from p to the oriented box of `box` (negative inside), with the direction
// in which p leaves the box fastest: away from the nearest surface point outside, along the
// face of least penetration inside.
float BoxSignedDistance(const WorldShape& box, const Vec3& p, Vec3& normal);

}  // namespace engine::detail
