#pragma once

#include <span>

#include "engine/math/Math.h"

namespace engine {

// An axis-aligned box in world units, given by its centre and half-size.
struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};

  Bounds() = default;
  Bounds(const Vec3& c, const Vec3& size) : center(c), extents(size * 0.5f) {}

  Vec3 size() const { return extents * 2.0f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  bool Contains(const Vec3& p) const;
  void Encapsulate(const Vec3& p);
  void Encapsulate(const Bounds& other);

  // The box around `points`, in their own space; empty (zero size at the origin) for none.
  static Bounds Around(std::span<const Vec3> points);

  // The world box around a local box (centre, size) carried by `localToWorld`: the box of its
  // eight transformed corners, so rotation and non-uniform scale are honoured.
  static Bounds Transformed(const Mat4& localToWorld, const Vec3& localCenter,
                            const Vec3& localSize);
};

}  // namespace engine
