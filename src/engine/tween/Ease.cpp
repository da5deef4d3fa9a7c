/*
 * Turns a tween's progress into an eased fraction. EvaluateEase clamps the progress, returns it as
 * it is for Linear and hands the other curves to the helper of their family. A helper has cases
 * for its in and out forms and treats any other value as in-out, so a new curve sent there without
 * its own case would silently get the in-out shape.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace engine {

namespace {

using math::kPi;
constexpr float kHalfPi = kPi / 2;

// Penner's equations with start 0, change 1 and duration 1.
float Quad(Ease ease, float t) {
  switch (ease) {
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2);
    default: {
      // Doubling t splits the curve at its middle: the in form at half height, then the out form.
      // For t = 0.75, t becomes 1.5, then 0.5, and the result is -0.5 * (0.5 * -1.5 - 1) = 0.875.
      t *= 2;
      if (t < 1) return 0.5f * t * t;
      t -= 1;
      return -0.5f * (t * (t - 2) - 1);
    }
  }
}

float Cubic(Ease ease, float t) {
  switch (ease) {
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      t -= 1;
      return t * t * t + 1;
    default:
      t *= 2;
      if (t < 1) return 0.5f * t * t * t;
      // Shifts the second half from [1, 2] to [-1, 0], where the cube rises to 0: progress 0.75
      // becomes -0.5 and gives 0.5 * (-0.125 + 2) = 0.9375.
      t -= 2;
      return 0.5f * (t * t * t + 2);
  }
}

float Sine(Ease ease, float t) {
  switch (ease) {
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    default:
      return -0.5f * (std::cos(kPi * t) - 1);
  }
}

float Circ(Ease ease, float t) {
  // max(0, ...) keeps float noise at the ends out of the square root.
  auto root = [](float v) { return std::sqrt(std::max(0.0f, v)); };
  switch (ease) {
    case Ease::InCirc:
      return 1 - root(1 - t * t);
    case Ease::OutCirc:
      t -= 1;
      return root(1 - t * t);
    default:
      t *= 2;
      if (t < 1) return -0.5f * (root(1 - t * t) - 1);
      t -= 2;
      return 0.5f * (root(1 - t * t) + 1);
  }
}

float Expo(Ease ease, float t) {
  switch (ease) {
    case Ease::InExpo:
      // The guard makes the start exact: without it t = 0 would give 2^-10, about 0.00098.
      return t <= 0 ? 0 : std::exp2(10 * (t - 1));
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
    default:
      // No guards at the ends on purpose: the course's slant curve is defined by this exact
      // form, which stops at 0.99951.
      t *= 2;
      if (t < 1) return 0.5f * std::exp2(10 * (t - 1));
      return 0.5f * (2 - std::exp2(-10 * (t - 1)));
  }
}

float Back(Ease ease, float t, float s) {
  switch (ease) {
    case Ease::InBack:
      // Negative while 0 < t < s / (s + 1), which is the dip: with s = 1.70158, t = 0.5 gives
      // about -0.088.
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack:
      t -= 1;
      return t * t * ((s + 1) * t + s) + 1;
    default:
      // Each half is drawn at half height, so s is raised to make up for it: 1.70158 becomes about
      // 2.595, which keeps the swing near 10 %.
      s *= 1.525f;
      t *= 2;
      if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
      t -= 2;
      return 0.5f * (t * t * ((s + 1) * t + s) + 2);
  }
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
    case Ease::OutQuad:
    case Ease::InOutQuad:
      return Quad(ease, t);
    case Ease::InCubic:
    case Ease::OutCubic:
    case Ease::InOutCubic:
      return Cubic(ease, t);
    case Ease::InSine:
    case Ease::OutSine:
    case Ease::InOutSine:
      return Sine(ease, t);
    case Ease::InCirc:
    case Ease::OutCirc:
    case Ease::InOutCirc:
      return Circ(ease, t);
    case Ease::InExpo:
    case Ease::OutExpo:
    case Ease::InOutExpo:
      return Expo(ease, t);
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
      return Back(ease, t, overshoot);
  }
  // Reached only by a value that matches no enumerator, which is then eased linearly.
  return t;
}

// Returns string literals, so the caller may keep the pointer and must not free it.
const char* ToString(Ease ease) {
  switch (ease) {
    case Ease::Linear:
      return "Linear";
    case Ease::InQuad:
      return "InQuad";
    case Ease::OutQuad:
      return "OutQuad";
    case Ease::InOutQuad:
      return "InOutQuad";
    case Ease::InCubic:
      return "InCubic";
    case Ease::OutCubic:
      return "OutCubic";
    case Ease::InOutCubic:
      return "InOutCubic";
    case Ease::InSine:
      return "InSine";
    case Ease::OutSine:
      return "OutSine";
    case Ease::InOutSine:
      return "InOutSine";
    case Ease::InCirc:
      return "InCirc";
    case Ease::OutCirc:
      return "OutCirc";
    case Ease::InOutCirc:
      return "InOutCirc";
    case Ease::InExpo:
      return "InExpo";
    case Ease::OutExpo:
      return "OutExpo";
    case Ease::InOutExpo:
      return "InOutExpo";
    case Ease::InBack:
      return "InBack";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InOutBack:
      return "InOutBack";
  }
  return "?";
}

}  // namespace engine
