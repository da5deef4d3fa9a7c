/*
 * Answers proximity questions between shapes: whether two bounds come near each other, which
 * points of segments are nearest, and how far a point lies from an oriented box. The functions
 * share no state, and the segment ones deal with zero-length input before dividing by a squared
 * length.
 */
#include "engine/physics/detail/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

bool BoundsOverlap(const Bounds& a, const Bounds& b, float margin) {
  // The margin enters once per axis, so boxes exactly that far apart still count as overlapping.
  const Vec3 gap = glm::abs(a.center - b.center) - (a.extents + b.extents + Vec3(margin));
  return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}

Vec3 ClosestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  if (len2 <= 1e-12f) return a;
  const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

float DistanceSquaredToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 d = p - ClosestOnSegment(p, a, b);
  return glm::dot(d, d);
}

void ClosestSegmentParameters(const Vec3& p0, const Vec3& p1, const Vec3& q0, const Vec3& q1,
                              float& s, float& t) {
  const Vec3 d1 = p1 - p0;
  const Vec3 d2 = q1 - q0;
  const Vec3 r = p0 - q0;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  constexpr float kEps = 1e-12f;
  if (a <= kEps && e <= kEps) {
    s = t = 0;
    return;
  }
  if (a <= kEps) {
    s = 0;
    t = std::clamp(f / e, 0.0f, 1.0f);
    return;
  }
  const float c = glm::dot(d1, r);
  if (e <= kEps) {
    t = 0;
    s = std::clamp(-c / a, 0.0f, 1.0f);
    return;
  }
  const float b = glm::dot(d1, d2);
  const float denom = a * e - b * b;
  // Parallel segments: any s will do; take the start and fix t from it.
  s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
  t = (b * s + f) / e;
  // Pinning t to an end of the second segment moves the target point, so s has to be solved again
  // for that end.
  if (t < 0) {
    t = 0;
    s = std::clamp(-c / a, 0.0f, 1.0f);
  } else if (t > 1) {
    t = 1;
    s = std::clamp((b - c) / a, 0.0f, 1.0f);
  }
}

float BoxSignedDistance(const WorldShape& box, const Vec3& p, Vec3& normal) {
  const Vec3 rel = p - box.center;
  Vec3 local;
  for (int i = 0; i < 3; ++i) local[i] = glm::dot(rel, box.axes[i]);
  const Vec3 q = glm::abs(local) - box.half;  // > 0 on the axes where p is outside
  const Vec3 outside = glm::max(q, Vec3(0));
  const float outsideLen = glm::length(outside);
  // With half sizes (2, 1, 1) and local (5, 5, 0), outside is (3, 4, 0): the distance is 5 and the
  // normal (0.6, 0.8, 0) in box axes.
  if (outsideLen > 0) {
    Vec3 n{0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      const float sign = local[i] < 0 ? -1.0f : 1.0f;
      n += box.axes[i] * (outside[i] * sign / outsideLen);
    }
    normal = n;
    return outsideLen;
  }
  // Inside: the face nearest to p is the one to leave through.
  int axis = 0;
  // Inside, every q is zero or negative and the largest marks the nearest face: half (2, 1, 1) and
  // local (1.5, 0, 0) give -0.5 along +x.
  if (q.y > q[axis]) axis = 1;
  if (q.z > q[axis]) axis = 2;
  normal = box.axes[axis] * (local[axis] < 0 ? -1.0f : 1.0f);
  return q[axis];
}

}  // namespace engine::detail
