#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace engine::detail {

enum class ShapeKind { Box, Sphere, Capsule };

// A collider in world space, rebuilt from its transform whenever that moves.
//   Box:     the exact local-to-world map of the box (rotation, non-uniform scale, even the
//            shear of a rotated child under a non-uniformly scaled parent) for ray casts, and
//            an oriented box (centre, unit axes, half sizes) for contacts.
//   Sphere:  `a` == `b` is the centre.
//   Capsule: the segment `a`-`b` swept by `radius`.
struct WorldShape {
  ShapeKind kind = ShapeKind::Box;
  Bounds bounds;
  // False for a shape squashed to nothing (a zero scale or size): it is never hit or touched.
  bool valid = false;

  // Box.
  glm::mat3 worldToBox{1.0f};  // world offset from `center` -> box axes, in box half sizes
  Vec3 center{0, 0, 0};
  Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 half{0, 0, 0};

  // Sphere and capsule.
  Vec3 a{0, 0, 0};
  Vec3 b{0, 0, 0};
  float radius = 0;

  // Volume in cubic world units, for the mass spread of a rigid body.
  float Volume() const;
};

// Builders used by the collider components. `localToWorld` is the object's world matrix.
WorldShape MakeBoxShape(const Mat4& localToWorld, const Vec3& localCenter, const Vec3& localSize);
WorldShape MakeSphereShape(const Mat4& localToWorld, const Vec3& lossyScale,
                           const Vec3& localCenter, float localRadius);
WorldShape MakeCapsuleShape(const Mat4& localToWorld, const Vec3& lossyScale,
                            const Vec3& localCenter, float localRadius, float localHeight,
                            int axis);

}  // namespace engine::detail
