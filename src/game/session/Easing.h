#pragma once

#include <cmath>

namespace game::easing {

// The few easing curves the level rules use as plain arithmetic: start s, end e, u in [0, 1].

inline float InOutCubic(float s, float e, float u) {
  const float d = e - s;
  float v = 2.0f * u;
  if (v < 1.0f) return s + d / 2.0f * v * v * v;
  v -= 2.0f;
  return s + d / 2.0f * (v * v * v + 2.0f);
}

// Does not quite reach e: at u = 1 it gives s + d * 0.99951.
inline float InOutExpo(float s, float e, float u) {
  const float d = e - s;
  const float v = 2.0f * u;
  if (v < 1.0f) return s + d / 2.0f * std::pow(2.0f, 10.0f * (v - 1.0f));
  return s + d / 2.0f * (2.0f - std::pow(2.0f, -10.0f * (v - 1.0f)));
}

inline float InCirc(float s, float e, float u) {
  return s - (e - s) * (std::sqrt(1.0f - u * u) - 1.0f);
}

// Overshoot k scales the classic 1.70158.
inline float OutBack(float s, float e, float u, float k) {
  const float c = 1.70158f * k;
  const float w = u - 1.0f;
  return s + (e - s) * (w * w * ((c + 1.0f) * w + c) + 1.0f);
}

}  // namespace game::easing
