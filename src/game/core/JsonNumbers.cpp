/*
 * Gets a float's short double by printing the float and parsing that text back.
 */
#include "game/core/JsonNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace game {

double JsonFloat(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buffer[64];
  // Leaves a byte for the terminator strtod needs.
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value);
  if (result.ec != std::errc()) return static_cast<double>(value);
  *result.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

}  // namespace game
