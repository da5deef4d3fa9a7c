#include "engine/physics/detail/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
constexpr float kTiny = 1e-12f;
}

float WorldShape::Volume() const {
  switch (kind) {
    case ShapeKind::Box:
      return 8.0f * half.x * half.y * half.z;
    case ShapeKind::Sphere:
      return 4.0f / 3.0f * math::kPi * radius * radius * radius;
    case ShapeKind::Capsule:
      return math::kPi * radius * radius * glm::length(b - a) +
             4.0f / 3.0f * math::kPi * radius * radius * radius;
  }
  return 0;
}

WorldShape MakeBoxShape(const Mat4& m, const Vec3& localCenter, const Vec3& localSize) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  const Vec3 localHalf = glm::abs(localSize) * 0.5f;
  s.center = Vec3(m * Vec4(localCenter, 1.0f));
  s.bounds = Bounds::Transformed(m, localCenter, glm::abs(localSize));

  // The box's own frame: its edges are the matrix columns scaled by the half sizes.
  glm::mat3 edges(1.0f);
  for (int i = 0; i < 3; ++i) edges[i] = Vec3(m[i]) * localHalf[i];
  const float det = glm::determinant(edges);
  if (!(std::abs(det) > kTiny)) return s;  // flat or empty: never hit
  s.worldToBox = glm::inverse(edges);

  // Contacts use an orthonormal frame; Gram-Schmidt keeps the first axis exact and is exact
  // for every box that is not sheared.
  Vec3 x = Vec3(m[0]);
  Vec3 y = Vec3(m[1]);
  const Vec3 zCol = Vec3(m[2]);
  const float lx = glm::length(x);
  x /= lx;
  y -= x * glm::dot(x, y);
  const float ly = glm::length(y);
  y /= ly;
  Vec3 z = glm::cross(x, y);
  if (glm::dot(z, zCol) < 0) z = -z;  // a mirrored box: keep z along its own edge
  s.axes[0] = x;
  s.axes[1] = y;
  s.axes[2] = z;
  s.half = {localHalf.x * lx, localHalf.y * glm::length(Vec3(m[1])),
            localHalf.z * glm::length(zCol)};
  s.valid = true;
  return s;
}

WorldShape MakeSphereShape(const Mat4& m, const Vec3& lossyScale, const Vec3& localCenter,
                           float localRadius) {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  const Vec3 scale = glm::abs(lossyScale);
  s.radius = std::abs(localRadius) * std::max({scale.x, scale.y, scale.z});
  s.a = s.b = Vec3(m * Vec4(localCenter, 1.0f));
  s.center = s.a;
  s.bounds.center = s.a;
  s.bounds.extents = Vec3(s.radius);
  s.valid = s.radius > 0;
  return s;
}

WorldShape MakeCapsuleShape(const Mat4& m, const Vec3& lossyScale, const Vec3& localCenter,
                            float localRadius, float localHeight, int axis) {
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  axis = std::clamp(axis, 0, 2);
  const Vec3 scale = glm::abs(lossyScale);
  const int o1 = (axis + 1) % 3;
  const int o2 = (axis + 2) % 3;
  s.radius = std::abs(localRadius) * std::max(scale[o1], scale[o2]);
  // The height counts both caps, so the segment is what is left after them.
  const float halfSegment = std::max(std::abs(localHeight) * scale[axis] * 0.5f - s.radius, 0.0f);
  Vec3 dir = Vec3(m[axis]);
  const float len = glm::length(dir);
  dir = len > 0 ? dir / len : Vec3{0, 1, 0};
  s.center = Vec3(m * Vec4(localCenter, 1.0f));
  s.a = s.center - dir * halfSegment;
  s.b = s.center + dir * halfSegment;
  const Vec3 lo = glm::min(s.a, s.b) - Vec3(s.radius);
  const Vec3 hi = glm::max(s.a, s.b) + Vec3(s.radius);
  s.bounds.center = (lo + hi) * 0.5f;
  s.bounds.extents = (hi - lo) * 0.5f;
  s.valid = s.radius > 0;
  return s;
}

}  // namespace engine::detail
