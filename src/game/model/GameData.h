#pragma once

#include <memory>

#include "game/model/ConfigData.h"
#include "game/model/PlayerData.h"
#include "game/model/SessionData.h"

namespace game {

// All game state, kept by the scene root for the whole run. The loader fills playerData and
// configData once at start; the pipeline sets sessionData at the start of each level and
// resets it when the level is torn down. The records stay at their addresses while they are
// held here, so code may keep plain pointers to them for as long.
struct GameData {
  std::unique_ptr<PlayerData> playerData;
  std::unique_ptr<SessionData> sessionData;
  std::unique_ptr<ConfigData> configData;
};

// The tuning of `data`, or the defaults while there is none (no record, or one not loaded
// yet). Valid as long as `data` keeps its configuration; the defaults live for the whole run.
inline const ConfigData& ConfigOrDefaults(const GameData* data) {
  static const ConfigData defaults;
  return data != nullptr && data->configData != nullptr ? *data->configData : defaults;
}

}  // namespace game
