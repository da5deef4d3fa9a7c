/*
 * Builds quaternions from angles, axes and directions, turns them back into Euler angles, and
 * holds small scalar helpers. Angles come in and go out in degrees and are radians only around the
 * trigonometric calls. ToEuler depends on the exact multiplication order in FromEuler, so the two
 * must change together.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

namespace math {

Quat FromEuler(const Vec3& degrees) {
  const Quat qx = glm::angleAxis(degrees.x * kDegToRad, Vec3{1, 0, 0});
  const Quat qy = glm::angleAxis(degrees.y * kDegToRad, Vec3{0, 1, 0});
  const Quat qz = glm::angleAxis(degrees.z * kDegToRad, Vec3{0, 0, 1});
  return qy * qx * qz;
}

Vec3 ToEuler(const Quat& qIn) {
  // Inverse of FromEuler: the rotation matrix of Ry * Rx * Rz has
  //   m[2][1] (row 1, column 2) = -sin(x), the pitch alone.
  const Quat q = glm::normalize(qIn);
  const glm::mat3 m = glm::mat3_cast(q);  // m[col][row]
  // Rounding can push the element just past 1 in size, where asin would return NaN.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0;
  float z = 0;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float radians) {
    float d = radians * kRadToDeg;
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // An angle a hair below zero lands just under 360 and is snapped to 0, while -90 becomes 270.
    if (d >= 359.9999f) d = 0;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  const float len = glm::length(axis);
  if (len < 1e-8f) return Quat{1, 0, 0, 0};
  return glm::angleAxis(degrees * kDegToRad, axis / len);
}

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
  const float len = glm::length(forwardIn);
  if (len < 1e-8f) return Quat{1, 0, 0, 0};
  const Vec3 f = forwardIn / len;
  Vec3 up = upIn;
  // An up almost parallel to f would make the cross product below vanish, so another axis stands
  // in.
  if (std::abs(glm::dot(glm::normalize(up), f)) > 0.9999f) {
    up = std::abs(f.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  }
  const Vec3 r = glm::normalize(glm::cross(up, f));
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float Repeat(float t, float length) {
  // Floor rounds down, so a negative t wraps upward: Repeat(-1, 3) is -1 + 3 = 2.
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

bool Approximately(float a, float b, float epsilon) { return std::abs(a - b) <= epsilon; }

bool Approximately(const Vec3& a, const Vec3& b, float epsilon) {
  return glm::length(a - b) <= epsilon;
}

}  // namespace math
}  // namespace engine
