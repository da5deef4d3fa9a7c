#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/PlayerData.h"

namespace game {

// What reading a save-game text gave.
struct SaveGameRead {
  // The player, or nullptr when the text holds no record (empty, JSON null) or is unreadable.
  std::unique_ptr<PlayerData> player;
  // The text is not JSON, or JSON that is not an object.
  bool unreadable = false;
  // Members of the wrong kind or out of range (a level below 1 or past kMaxLevel, a negative
  // softCurrency), in text order; they keep their defaults.
  std::vector<std::string> unreadableMembers;
};

// The save game: one JSON object, no blanks, members in this order:
//   {"Level":1,"hardCurrency":0,"highScore":0,"name":"Player","softCurrency":0,
//    "levelProgress":0.0,"level":1}
std::string WriteSaveGame(const PlayerData& player);

// Reads a save-game text into a player that starts from its defaults. Members are assigned in
// the text's order, the properties through their setters (so reading publishes their events);
// missing members keep their defaults and unknown members are ignored.
SaveGameRead ReadSaveGame(std::string_view text);

}  // namespace game
