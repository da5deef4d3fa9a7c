#include "game/core/GameDataService.h"

#include <cstddef>
#include <string>

#include "engine/prefs/Prefs.h"
#include "game/core/Dbg.h"
#include "game/core/LogColor.h"
#include "game/core/Trace.h"
#include "game/model/SaveGameFormat.h"

namespace game {

void GameDataService::OnInit() { Dbg::Log("Initialization of Game Data Service", LogColor::WHITE); }

std::string GameDataService::CorruptSaveGameKey(int n) {
  std::string key(kCorruptSaveGameKey);
  if (n > 1) key += "." + std::to_string(n);
  return key;
}

namespace {

// Stores `text` under the first free corrupt key and returns that key; a text that one of them
// already holds (the game stopped before it could save over it) is not stored twice.
std::string KeepUnreadable(const std::string& text) {
  for (int n = 1;; ++n) {
    std::string key = GameDataService::CorruptSaveGameKey(n);
    if (!engine::Prefs::HasKey(key)) {
      engine::Prefs::SetString(key, text);
      return key;
    }
    if (engine::Prefs::GetString(key) == text) return key;
  }
}

// A save game as the log shows it: whole, unless it is longer than a save of this game's own
// ever is (a pad of unknown members), which would make every save a megabyte of log.
constexpr std::size_t kLoggedTextLimit = 4096;

std::string ForTheLog(const std::string& text) {
  if (text.size() <= kLoggedTextLimit) return text;
  std::size_t cut = kLoggedTextLimit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // UTF-8
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " characters in all)";
}

}  // namespace

GameData GameDataService::LoadGame() {
  GameData data;
  data.configData = std::make_unique<ConfigData>();
  loadProblem_.clear();
  unknownMembers_.clear();

  if (engine::Prefs::HasKey(kSaveGameKey)) {
    // An entry that holds a number reads as the empty text, which means a new player.
    const std::string text = engine::Prefs::GetString(kSaveGameKey);
    Dbg::Log("Loaded player => " + ForTheLog(text), LogColor::DEEP_PINK);
    SaveGameRead read = ReadSaveGame(text);
    if (read.unreadable) {
      const std::string kept = KeepUnreadable(text);
      loadProblem_ =
          "the save game could not be read, so a new player starts; its text is kept "
          "under \"" +
          kept + "\"";
      Dbg::Warn(
          "The save game is not a readable record; a new player starts and the text is "
          "kept under \"" +
              kept + "\"",
          LogColor::DEEP_PINK);
    } else if (!read.unreadableMembers.empty()) {
      std::string members;
      for (const std::string& m : read.unreadableMembers) {
        members += (members.empty() ? "" : ", ") + m;
      }
      const std::string kept = KeepUnreadable(text);
      loadProblem_ = "part of the save game could not be read (" + members +
                     "), so those start afresh; its text is kept under \"" + kept + "\"";
      Dbg::Warn("The save game has unreadable members (" + members +
                    "); they keep their defaults and the text is kept under \"" + kept + "\"",
                LogColor::DEEP_PINK);
    }
    data.playerData = std::move(read.player);
    unknownMembers_ = std::move(read.unknownMembers);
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
  const std::string text = WriteSaveGame(*data.playerData, unknownMembers_);
  Dbg::Log("Saved player => " + ForTheLog(text), LogColor::DEEP_PINK);
  engine::Prefs::SetString(kSaveGameKey, text);
  if (Trace::enabled()) Trace::Emit("save", {{"level", data.playerData->Level}});
}

}  // namespace game
