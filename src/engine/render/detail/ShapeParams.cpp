/*
 * Replaces unusable shape parameters with the nearest allowed minimum and logs a warning, so mesh
 * code can go on with the returned value.
 */
#include "engine/render/detail/ShapeParams.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

int AtLeast(int value, int minimum, std::string_view what) {
  if (value >= minimum) return value;
  Log::Warning(std::string(what) + " of " + std::to_string(value) + " is below " +
               std::to_string(minimum) + "; using " + std::to_string(minimum));
  return minimum;
}

float Positive(float value, std::string_view what) {
  constexpr float kSmallest = 1e-4f;
  // The isfinite test also turns infinity and NaN into kSmallest, not just small or negative
  // values.
  if (std::isfinite(value) && value >= kSmallest) return value;
  Log::Warning(std::string(what) + " must be a positive size; using " + std::to_string(kSmallest));
  return kSmallest;
}

}  // namespace engine::detail
