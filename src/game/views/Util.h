#pragma once

#include <string_view>

#include "engine/math/Math.h"

namespace game {

struct Util {
  // "F44336" -> (244/255, 67/255, 54/255, 1). Characters 0-1, 2-3 and 4-5 are the red, green
  // and blue bytes in hexadecimal (either case); anything after the sixth is ignored. A text
  // too short or not hexadecimal reads the bad digits as 0.
  static engine::Color HexToColor(std::string_view hex);
};

}  // namespace game
