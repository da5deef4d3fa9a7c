#pragma once

#include <cstdint>

#include "game/session/Main.h"

namespace game {

// The serial of the level being played now (0 between levels).
inline std::uint64_t CurrentLevelSerial() {
  const Main* root = Main::Instance();
  return root ? root->sessionSerial() : 0;
}

// True while the level that was running when `serial` was taken is still the one being
// played: delayed work on behalf of a finished level must do nothing.
inline bool LevelStillRunning(std::uint64_t serial) {
  return serial != 0 && CurrentLevelSerial() == serial;
}

}  // namespace game
