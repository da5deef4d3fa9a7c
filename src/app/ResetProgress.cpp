/*
 * Replaces the saved player in the preferences store with a fresh one and says on the terminal
 * what that removed. The store is loaded into a map, and the old save text is read only to word
 * the report and to decide whether a copy is kept. Every change is made to that map, so giving up
 * before the single Save at the end resets nothing.
 */
#include "app/ResetProgress.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <variant>

#include "app/GameRunner.h"
#include "engine/core/Log.h"
#include "game/core/GameDataService.h"
#include "game/model/PlayerData.h"
#include "game/model/SaveGameFormat.h"
#include "platform/storage/SqlitePrefsBackend.h"

namespace app {

namespace {

// "level 7 and 800 coins"
std::string WhatItHad(const game::PlayerData& player) {
  const int coins = player.softCurrency();
  return "level " + std::to_string(player.level()) + " and " + std::to_string(coins) +
         (coins == 1 ? " coin" : " coins");
}

// The first corrupt key that is free or already holds `text`.
std::string KeepUnder(engine::PrefsEntries& entries, const std::string& text) {
  // With other text under the first key and the second one free, the copy goes under the second. A
  // key that already holds this very text is returned as it is, so no further copy is added.
  for (int n = 1;; ++n) {
    std::string key = game::GameDataService::CorruptSaveGameKey(n);
    const auto it = entries.find(key);
    if (it == entries.end()) {
      entries[key] = text;
      return key;
    }
    if (const auto* held = std::get_if<std::string>(&it->second); held && *held == text) {
      return key;
    }
  }
}

}  // namespace

int ResetProgress(const std::string& dataDir) {
  const std::string path = dataDir + "/prefs.sqlite";
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    std::printf("glosshop: no saved progress in %s; nothing to reset\n", dataDir.c_str());
    return kExitOk;
  }
  // What the store has to say about itself (a damaged file moved aside) goes to the terminal.
  const int stderrSink = engine::Log::AddStderrSink();
  platform::SqlitePrefsBackend backend(path);
  engine::PrefsEntries entries = backend.Load();
  engine::Log::RemoveSink(stderrSink);
  if (!backend.knowsTheStore()) {
    std::fprintf(stderr, "glosshop: %s; nothing was reset\n", backend.Problem().c_str());
    return kExitFailed;
  }

  const std::string key(game::GameDataService::kSaveGameKey);
  std::string removed = "nothing: the saved player was already a new one";
  std::string kept;
  const auto it = entries.find(key);
  const std::string* text = it == entries.end() ? nullptr : std::get_if<std::string>(&it->second);
  if (text != nullptr && !text->empty()) {
    const game::SaveGameRead read = game::ReadSaveGame(*text);
    // A save game that reads only in part is kept too, since the overwrite below would lose the
    // members that could not be read.
    if (read.unreadable || !read.unreadableMembers.empty()) kept = KeepUnder(entries, *text);
    if (read.unreadable) {
      removed = "a save game that could not be read";
    } else if (read.player != nullptr) {
      const game::PlayerData fresh;
      if (read.player->level() != fresh.level() ||
          read.player->softCurrency() != fresh.softCurrency() || !read.unreadableMembers.empty()) {
        removed = WhatItHad(*read.player);
      }
    }
  }
  // Done even when no save game was stored. The kept copy goes out in the same Save, and the other
  // keys go back as they were loaded.
  entries[key] = game::WriteSaveGame(game::PlayerData{});
  if (!backend.Save(entries)) {
    std::fprintf(stderr, "glosshop: the new player could not be saved: %s; nothing was reset\n",
                 backend.Problem().c_str());
    return kExitFailed;
  }
  std::printf(
      "glosshop: progress reset in %s: removed %s; the next game starts at level 1 with 0 "
      "coins\n",
      dataDir.c_str(), removed.c_str());
  if (!kept.empty()) {
    std::printf("glosshop: the old save game's text is kept under \"%s\"\n", kept.c_str());
  }
  return kExitOk;
}

}  // namespace app
