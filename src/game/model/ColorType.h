#pragma once

#include <cstdint>

namespace game {

// The paint colours a designer can pick for a material.
enum class ColorType : std::int32_t {
  Blue = 0,
  Red = 1,
  White = 2,
  None = 3,
};

}  // namespace game
