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
  // softCurrency), and members given twice with different values, in text order; they keep
  // their defaults.
  std::vector<std::string> unreadableMembers;
  // The members this game does not know (a newer game's, a player's notes), each as its text
  // in the save (`"skins":[1,2]`), in the order they first appear; one given twice keeps its
  // last value. WriteSaveGame puts them back after the known members.
  std::vector<std::string> unknownMembers;
};

// The save game: one JSON object, no blanks, members in this order:
//   {"Level":1,"hardCurrency":0,"highScore":0,"name":"Player","softCurrency":0,
//    "levelProgress":0.0,"level":1}
// followed by `unknownMembers` (as ReadSaveGame gave them), each exactly as it was read.
std::string WriteSaveGame(const PlayerData& player,
                          const std::vector<std::string>& unknownMembers = {});

// Reads a save-game text into a player that starts from its defaults. Members are assigned in
// the text's order, the properties through their setters (so reading publishes their events);
// missing members keep their defaults and unknown members are kept aside for the next write.
SaveGameRead ReadSaveGame(std::string_view text);

}  // namespace game
