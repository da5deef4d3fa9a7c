#pragma once

// The engine's vocabulary types. Units are world units; angles given to or read from the
// engine are degrees. Euler angles apply Z first, then X, then Y (roll, pitch, yaw), so a yaw
// of 180 turns an object to face -z.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Four floats from 0 to 1: red, green, blue, alpha.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Magenta() { return {1, 0, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  Vec4 ToVec4() const { return {r, g, b, a}; }
  friend bool operator==(const Color&, const Color&) = default;
};

Color Lerp(const Color& a, const Color& b, float t);

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kRight{1, 0, 0};

// Rotation from Euler angles in degrees, applied Z, then X, then Y.
Quat FromEuler(const Vec3& degrees);
// Euler angles in degrees (each in [0, 360)) that give back `q` through FromEuler.
Vec3 ToEuler(const Quat& q);
// Rotation by `degrees` about `axis` (need not be normalised; a zero axis gives identity).
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+z) points along `forward`, with `up` as the preferred up.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3{0, 1, 0});

float Clamp01(float v);
float Repeat(float t, float length);
bool Approximately(float a, float b, float epsilon = 1e-5f);
bool Approximately(const Vec3& a, const Vec3& b, float epsilon = 1e-4f);

}  // namespace math
}  // namespace engine
