#include "engine/physics/detail/RayTests.h"

#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/Geometry.h"

namespace engine::detail {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Entry distance of the ray into a sphere whose surface it may touch; false when it misses
// or starts inside.
bool RaySphere(const PreparedRay& ray, const Vec3& center, float radius, float& t) {
  const Vec3 oc = ray.origin - center;
  const float c = glm::dot(oc, oc) - radius * radius;
  if (c < 0) return false;  // inside
  const float b = glm::dot(oc, ray.direction);
  const float h = b * b - c;
  if (h < 0) return false;
  t = -b - std::sqrt(h);
  return t >= 0;
}

bool RayBox(const PreparedRay& ray, const WorldShape& box, float maxDistance, RayShapeHit& hit) {
  // In the box's own frame the box is the cube [-1, 1]^3 and distances along the ray keep
  // their value, since the frame change is affine.
  const Vec3 o = box.worldToBox * (ray.origin - box.center);
  const Vec3 d = box.worldToBox * ray.direction;
  float tEnter = -kInf;
  float tExit = kInf;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -1.0f || o[i] > 1.0f) return false;
      continue;
    }
    float t1 = (-1.0f - o[i]) / d[i];
    float t2 = (1.0f - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;
  // The face normal carried to the world is a row of the inverse map.
  const Vec3 row{box.worldToBox[0][enterAxis], box.worldToBox[1][enterAxis],
                 box.worldToBox[2][enterAxis]};
  const float side = d[enterAxis] > 0 ? -1.0f : 1.0f;
  hit.distance = tEnter;
  hit.normal = glm::normalize(row) * side;
  return true;
}

bool RayCapsule(const PreparedRay& ray, const WorldShape& capsule, float maxDistance,
                RayShapeHit& hit) {
  const Vec3& a = capsule.a;
  const Vec3& b = capsule.b;
  const float r = capsule.radius;
  if (DistanceSquaredToSegment(ray.origin, a, b) < r * r) return false;  // inside

  // The capsule is convex and every candidate below lies on it, so the first entry is the
  // smallest of: the side of the cylinder between the caps, and the two cap spheres.
  float best = kInf;
  const Vec3 axis = b - a;
  const float axisLen2 = glm::dot(axis, axis);
  if (axisLen2 > 1e-12f) {
    const Vec3 ao = ray.origin - a;
    const float ad = glm::dot(axis, ray.direction);
    const float aao = glm::dot(axis, ao);
    const float qa = axisLen2 - ad * ad;
    const float qb = axisLen2 * glm::dot(ao, ray.direction) - aao * ad;
    const float qc = axisLen2 * glm::dot(ao, ao) - aao * aao - r * r * axisLen2;
    const float h = qb * qb - qa * qc;
    if (qa > 1e-12f && h >= 0) {
      const float t = (-qb - std::sqrt(h)) / qa;
      const float along = aao + t * ad;
      if (t >= 0 && along >= 0 && along <= axisLen2) best = t;
    }
  }
  float t = 0;
  if (RaySphere(ray, a, r, t)) best = std::min(best, t);
  if (RaySphere(ray, b, r, t)) best = std::min(best, t);
  if (!(best <= maxDistance)) return false;
  const Vec3 p = ray.origin + ray.direction * best;
  const Vec3 n = p - ClosestOnSegment(p, a, b);
  const float len = glm::length(n);
  hit.distance = best;
  hit.normal = len > 0 ? n / len : -ray.direction;
  return true;
}

}  // namespace

bool PrepareRay(const Vec3& origin, const Vec3& direction, float maxDistance, PreparedRay& ray) {
  const float len = glm::length(direction);
  if (!(len > 0) || !std::isfinite(len) || !(maxDistance >= 0) ||
      !std::isfinite(origin.x + origin.y + origin.z)) {
    return false;
  }
  ray.origin = origin;
  ray.direction = direction / len;
  for (int i = 0; i < 3; ++i) {
    ray.inverseDirection[i] = ray.direction[i] != 0 ? 1.0f / ray.direction[i] : kInf;
  }
  return true;
}

bool RayOverlapsBounds(const PreparedRay& ray, const Bounds& bounds, float maxDistance) {
  const Vec3 lo = bounds.center - bounds.extents;
  const Vec3 hi = bounds.center + bounds.extents;
  float tMin = 0;
  float tMax = maxDistance;
  for (int i = 0; i < 3; ++i) {
    if (ray.direction[i] == 0) {
      // Parallel to this slab: inside it or never (avoids 0 * inf).
      if (ray.origin[i] < lo[i] || ray.origin[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - ray.origin[i]) * ray.inverseDirection[i];
    float t2 = (hi[i] - ray.origin[i]) * ray.inverseDirection[i];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  return true;
}

bool RayShape(const PreparedRay& ray, const WorldShape& shape, float maxDistance,
              RayShapeHit& hit) {
  if (!shape.valid) return false;
  switch (shape.kind) {
    case ShapeKind::Box:
      return RayBox(ray, shape, maxDistance, hit);
    case ShapeKind::Sphere: {
      float t = 0;
      if (!RaySphere(ray, shape.a, shape.radius, t) || t > maxDistance) return false;
      hit.distance = t;
      hit.normal = glm::normalize(ray.origin + ray.direction * t - shape.a);
      return true;
    }
    case ShapeKind::Capsule:
      return RayCapsule(ray, shape, maxDistance, hit);
  }
  return false;
}

RaycastHit MakeRaycastHit(const PreparedRay& ray, const RayShapeHit& shapeHit, Collider& collider) {
  RaycastHit hit;
  hit.distance = shapeHit.distance;
  hit.normal = shapeHit.normal;
  hit.point = ray.origin + ray.direction * shapeHit.distance;
  hit.collider = &collider;
  hit.transform = &collider.transform();
  return hit;
}

}  // namespace engine::detail
