#pragma once

#include <cstdint>

namespace game {

// Everything that can be announced on the game's event bus. Only STATE_CHANGED, UPDATE_LEVEL,
// UPDATE_PROGRESS, UPDATE_SOFTCURRENCY, HOME_BUTTON_CLICK and RESUME_BUTTON_CLICK are in use;
// the others keep their numbers.
enum class GameEvent : std::int32_t {
  STATE_CHANGED = 0,
  FEVER_UPDATED = 1,
  POWER_MODE_START = 2,
  POWER_MODE_STOP = 3,
  UPDATE_LEVEL = 4,
  UPDATE_PLAYER_RANK = 5,
  UPDATE_PROGRESS = 6,
  UPDATE_SOFTCURRENCY = 7,
  UPDATE_KILLCOUNT = 8,
  UPDATE_COMBOCOUNT = 9,
  UPDATE_BOOST = 10,
  UPDATE_LEVELATTEMPT = 11,
  HOME_BUTTON_CLICK = 12,
  RESUME_BUTTON_CLICK = 13,
};

}  // namespace game
