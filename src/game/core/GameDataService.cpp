#include "game/core/GameDataService.h"

#include <string>

#include "engine/prefs/Prefs.h"
#include "game/core/Dbg.h"
#include "game/core/LogColor.h"
#include "game/core/SaveGameFormat.h"
#include "game/core/Trace.h"

namespace game {

void GameDataService::OnInit() { Dbg::Log("Initialization of Game Data Service", LogColor::WHITE); }

GameData GameDataService::LoadGame() {
  GameData data;
  data.configData = std::make_unique<ConfigData>();

  if (engine::Prefs::HasKey(kSaveGameKey)) {
    // An entry that holds a number reads as the empty text, which means a new player.
    const std::string text = engine::Prefs::GetString(kSaveGameKey);
    Dbg::Log("Loaded player => " + text, LogColor::DEEP_PINK);
    SaveGameRead read = ReadSaveGame(text);
    if (read.unreadable) {
      engine::Prefs::SetString(kCorruptSaveGameKey, text);
      Dbg::Warn(
          "The save game is not a readable record; a new player starts and the text is "
          "kept under \"" +
              std::string(kCorruptSaveGameKey) + "\"",
          LogColor::DEEP_PINK);
    } else if (!read.unreadableMembers.empty()) {
      std::string members;
      for (const std::string& m : read.unreadableMembers) {
        members += (members.empty() ? "" : ", ") + m;
      }
      engine::Prefs::SetString(kCorruptSaveGameKey, text);
      Dbg::Warn("The save game has unreadable members (" + members +
                    "); they keep their defaults and the text is kept under \"" +
                    std::string(kCorruptSaveGameKey) + "\"",
                LogColor::DEEP_PINK);
    }
    data.playerData = std::move(read.player);
  }

  if (!data.playerData) {
    Dbg::Log("Created new player", LogColor::DEEP_PINK);
    data.playerData = std::make_unique<PlayerData>();
  }
  return data;
}

void GameDataService::SaveGame(const GameData& data) {
  if (!data.playerData) {
    Dbg::Warn("There is no player to save", LogColor::DEEP_PINK);
    return;
  }
  const std::string text = WriteSaveGame(*data.playerData);
  Dbg::Log("Saved player => " + text, LogColor::DEEP_PINK);
  engine::Prefs::SetString(kSaveGameKey, text);
  if (Trace::enabled()) Trace::Emit("save", {{"level", data.playerData->Level}});
}

}  // namespace game
