#pragma once

#include <cstdint>

namespace game {

// The state machine of one level. Nothing in the game sets COUNTDOWN; it keeps its number so
// that the values stay what they always were.
enum class SessionState : std::int32_t {
  START = 0,
  COUNTDOWN = 1,
  PLAY = 2,
  END_ANIMATION = 3,
  END = 4,
};

}  // namespace game
