/*
 * Grows, tests and transforms axis-aligned boxes, going through min and max corners and back to
 * centre and half-size.
 */
#include "engine/math/Bounds.h"

#include <cmath>

namespace engine {

bool Bounds::Contains(const Vec3& p) const {
  const Vec3 lo = min();
  const Vec3 hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::Encapsulate(const Vec3& p) {
  const Vec3 lo = glm::min(min(), p);
  const Vec3 hi = glm::max(max(), p);
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

void Bounds::Encapsulate(const Bounds& other) {
  // Two opposite corners are enough to take in the whole box.
  Encapsulate(other.min());
  Encapsulate(other.max());
}

Bounds Bounds::Around(std::span<const Vec3> points) {
  if (points.empty()) return Bounds();
  // Starting from a real point keeps the origin out of the box, which a default Bounds would
  // include.
  Vec3 lo = points[0];
  Vec3 hi = points[0];
  for (const Vec3& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Bounds((lo + hi) * 0.5f, hi - lo);
}

Bounds Bounds::Transformed(const Mat4& m, const Vec3& localCenter, const Vec3& localSize) {
  // Centre transforms as a point; the half-size spreads by the absolute matrix.
  const Vec3 c = Vec3(m * Vec4(localCenter, 1.0f));
  const Vec3 e = localSize * 0.5f;
  Vec3 world{0, 0, 0};
  for (int row = 0; row < 3; ++row) {
    // glm indexes by column first, so this reads along one row. A quarter turn about z takes
    // half-size (2, 1, 0) to (1, 2, 0).
    world[row] = std::abs(m[0][row]) * e.x + std::abs(m[1][row]) * e.y + std::abs(m[2][row]) * e.z;
  }
  Bounds b;
  b.center = c;
  b.extents = world;
  return b;
}

}  // namespace engine
