#include "engine/physics/detail/Contacts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/detail/Geometry.h"

namespace engine::detail {

namespace {

// A feature of the static shape pushes the body the other way.
enum class Side { BodyFeature, StaticFeature };

// An interior point of an edge counts only when it lies deeper than both ends by this much;
// otherwise the end points (corners) already carry the contact.
constexpr float kInteriorGain = 1e-4f;
constexpr int kSearchSteps = 20;
// Along a segment, points within this of the lowest distance to a box count as equally deep.
constexpr float kFlat = 1e-5f;
// A stretch this long (world units) is a line of contact rather than a point.
constexpr float kLineContact = 0.01f;
// The end of a flat stretch this close to an end of the segment is that end's contact.
constexpr float kEndGap = 0.005f;

void Emit(const Vec3& surfaceNormal, float depth, const Vec3& point, Side side, float margin,
          std::vector<Contact>& out) {
  if (depth < -margin) return;
  Contact c;
  c.point = point;
  c.normal = side == Side::BodyFeature ? surfaceNormal : -surfaceNormal;
  c.depth = depth;
  out.push_back(c);
}

// A ball of `radius` around p against a box.
void PointVsBox(const Vec3& p, float radius, const WorldShape& box, Side side, float margin,
                std::vector<Contact>& out) {
  Vec3 n;
  const float sd = BoxSignedDistance(box, p, n);
  Emit(n, radius - sd, p - n * ((sd + radius) * 0.5f), side, margin, out);
}

// A ball of `radius` around p against the core a-b of a sphere or capsule of `coreRadius`.
void PointVsCore(const Vec3& p, float radius, const Vec3& a, const Vec3& b, float coreRadius,
                 Side side, float margin, std::vector<Contact>& out) {
  const Vec3 q = ClosestOnSegment(p, a, b);
  const Vec3 d = p - q;
  const float dist = glm::length(d);
  // Coinciding centres: push straight up, the likeliest way out in this game's world.
  const Vec3 n = dist > 1e-6f ? d / dist : Vec3{0, 1, 0};
  const float depth = radius + coreRadius - dist;
  const Vec3 point = (q + n * coreRadius + p - n * radius) * 0.5f;
  Emit(n, depth, point, side, margin, out);
}

// Segment a-b (swept by `radius`) against a box, where its end points do not already say it
// all. The signed distance of a box is convex, so along a line it falls to one lowest value
// (golden-section search) over a single stretch, which may be long: a capsule or an edge
// lying flat on a face. A lone lowest point gives one contact; a flat stretch gives one at
// each of its ends that is not an end of the segment, so that a body lying across a box's
// edge is held at that edge.
void SegmentInteriorVsBox(const Vec3& a, const Vec3& b, float radius, const WorldShape& box,
                          Side side, float margin, std::vector<Contact>& out) {
  Vec3 n;
  auto sdAt = [&](float t) { return BoxSignedDistance(box, a + (b - a) * t, n); };
  constexpr float kRatio = 0.61803398875f;
  float lo = 0;
  float hi = 1;
  float m1 = hi - (hi - lo) * kRatio;
  float m2 = lo + (hi - lo) * kRatio;
  float f1 = sdAt(m1);
  float f2 = sdAt(m2);
  for (int i = 0; i < kSearchSteps; ++i) {
    if (f1 <= f2) {
      hi = m2;
      m2 = m1;
      f2 = f1;
      m1 = hi - (hi - lo) * kRatio;
      f1 = sdAt(m1);
    } else {
      lo = m1;
      m1 = m2;
      f1 = f2;
      m2 = lo + (hi - lo) * kRatio;
      f2 = sdAt(m2);
    }
  }
  const float tBest = (lo + hi) * 0.5f;
  const float best = std::min(sdAt(tBest), std::min(f1, f2));
  if (radius - best < -margin) return;

  // The stretch within kFlat of the lowest value, found by halving towards each side.
  auto edgeOfStretch = [&](float inside, float outside) {
    if (sdAt(outside) <= best + kFlat) return outside;
    for (int i = 0; i < kSearchSteps; ++i) {
      const float mid = (inside + outside) * 0.5f;
      (sdAt(mid) <= best + kFlat ? inside : outside) = mid;
    }
    return inside;
  };
  const float left = edgeOfStretch(tBest, 0);
  const float right = edgeOfStretch(tBest, 1);
  // A line of contact shares the normal and depth of its middle: at its ends another face of
  // the box may be as near, and would give a meaningless direction.
  const float middle = (left + right) * 0.5f;
  const float sdMiddle = sdAt(middle);
  const Vec3 normal = n;
  auto emitAt = [&](float t) {
    const Vec3 p = a + (b - a) * t;
    Emit(normal, radius - sdMiddle, p - normal * ((sdMiddle + radius) * 0.5f), side, margin, out);
  };
  const float length = glm::length(b - a);
  if ((right - left) * length < kLineContact) {
    const float ends = std::min(sdAt(0), sdAt(1));
    if (sdMiddle < ends - kInteriorGain) emitAt(middle);
    return;
  }
  if (left * length > kEndGap) emitAt(left);
  if ((1 - right) * length > kEndGap) emitAt(right);
}

// The nearest interior point of segment a-b (radius ra) to the core c0-c1 (radius rc).
void SegmentInteriorVsCore(const Vec3& a, const Vec3& b, float ra, const Vec3& c0, const Vec3& c1,
                           float rc, Side side, float margin, std::vector<Contact>& out) {
  float s = 0;
  float t = 0;
  ClosestSegmentParameters(a, b, c0, c1, s, t);
  if (s <= 1e-4f || s >= 1 - 1e-4f) return;
  const Vec3 p = a + (b - a) * s;
  const float interior = DistanceSquaredToSegment(p, c0, c1);
  const float ends =
      std::min(DistanceSquaredToSegment(a, c0, c1), DistanceSquaredToSegment(b, c0, c1));
  if (std::sqrt(interior) > std::sqrt(ends) - kInteriorGain) return;
  PointVsCore(p, ra, c0, c1, rc, side, margin, out);
}

std::array<Vec3, 8> Corners(const WorldShape& box) {
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    Vec3 p = box.center;
    for (int axis = 0; axis < 3; ++axis) {
      const float sign = (i >> axis & 1) ? 1.0f : -1.0f;
      p += box.axes[axis] * (box.half[axis] * sign);
    }
    corners[static_cast<std::size_t>(i)] = p;
  }
  return corners;
}

// Corners and edges of `box` against another box.
void BoxFeaturesVs(const WorldShape& box, const WorldShape& other, Side side, float margin,
                   std::vector<Contact>& out) {
  const auto corners = Corners(box);
  for (const Vec3& p : corners) PointVsBox(p, 0, other, side, margin, out);
  Bounds grown = other.bounds;
  grown.extents += Vec3(margin);
  for (int i = 0; i < 8; ++i) {
    for (int axis = 0; axis < 3; ++axis) {
      const int j = i | (1 << axis);
      if (j == i) continue;
      const Vec3& a = corners[static_cast<std::size_t>(i)];
      const Vec3& b = corners[static_cast<std::size_t>(j)];
      Bounds edge;
      edge.center = (a + b) * 0.5f;
      edge.extents = glm::abs(b - a) * 0.5f;
      if (BoundsOverlap(edge, grown, 0)) SegmentInteriorVsBox(a, b, 0, other, side, margin, out);
    }
  }
}

// The end points and the axis of a sphere or capsule against a box: exact, since the deepest
// point of the axis inside the box is found.
void RoundVsBox(const WorldShape& round, const WorldShape& box, Side side, float margin,
                std::vector<Contact>& out) {
  PointVsBox(round.a, round.radius, box, side, margin, out);
  if (round.kind == ShapeKind::Sphere) return;
  PointVsBox(round.b, round.radius, box, side, margin, out);
  SegmentInteriorVsBox(round.a, round.b, round.radius, box, side, margin, out);
}

void RoundVsRound(const WorldShape& body, const WorldShape& fixed, float margin,
                  std::vector<Contact>& out) {
  // The body's end points against the static core; then the static end points where they
  // meet the body's axis between its ends; then two axes crossing between their ends.
  PointVsCore(body.a, body.radius, fixed.a, fixed.b, fixed.radius, Side::BodyFeature, margin, out);
  if (body.kind == ShapeKind::Capsule) {
    PointVsCore(body.b, body.radius, fixed.a, fixed.b, fixed.radius, Side::BodyFeature, margin,
                out);
    const int ends = fixed.kind == ShapeKind::Capsule ? 2 : 1;
    for (int e = 0; e < ends; ++e) {
      const Vec3& p = e == 0 ? fixed.a : fixed.b;
      SegmentInteriorVsCore(body.a, body.b, body.radius, p, p, fixed.radius, Side::BodyFeature,
                            margin, out);
    }
  }
  if (body.kind == ShapeKind::Capsule && fixed.kind == ShapeKind::Capsule) {
    float s = 0;
    float t = 0;
    ClosestSegmentParameters(body.a, body.b, fixed.a, fixed.b, s, t);
    if (t > 1e-4f && t < 1 - 1e-4f) {
      SegmentInteriorVsCore(body.a, body.b, body.radius, fixed.a, fixed.b, fixed.radius,
                            Side::BodyFeature, margin, out);
    }
  }
}

}  // namespace

void CollideShapes(const WorldShape& body, const WorldShape& fixed, float margin,
                   std::vector<Contact>& out) {
  if (!body.valid || !fixed.valid || !BoundsOverlap(body.bounds, fixed.bounds, margin)) return;
  const bool bodyBox = body.kind == ShapeKind::Box;
  const bool fixedBox = fixed.kind == ShapeKind::Box;
  if (bodyBox && fixedBox) {
    BoxFeaturesVs(body, fixed, Side::BodyFeature, margin, out);
    BoxFeaturesVs(fixed, body, Side::StaticFeature, margin, out);
  } else if (bodyBox) {
    RoundVsBox(fixed, body, Side::StaticFeature, margin, out);
  } else if (fixedBox) {
    RoundVsBox(body, fixed, Side::BodyFeature, margin, out);
  } else {
    RoundVsRound(body, fixed, margin, out);
  }
}

}  // namespace engine::detail
