#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/IService.h"
#include "game/model/GameData.h"

namespace game {

// Builds the game's one GameData record at start, with the player's progress read back from the
// save game, and writes the progress back as one JSON text under "save_game". The tuning
// constants are never stored: every start gets a fresh ConfigData. Members of the save game
// that this game does not know (a newer one's) are kept from the load and written back after
// the known ones at every save, as they were.
class GameDataService final : public IService {
 public:
  static constexpr std::string_view kSaveGameKey = "save_game";
  // Where an unreadable save game is kept, so that nothing the player earned is thrown away:
  // the first under "save_game.corrupt", later ones under "save_game.corrupt.2", ".3", ...
  static constexpr std::string_view kCorruptSaveGameKey = "save_game.corrupt";
  // The n-th of those keys, counting from 1: "save_game.corrupt", "save_game.corrupt.2", ...
  static std::string CorruptSaveGameKey(int n);

  void OnInit() override;
  void OnDestroy() override {}

  // A record with a fresh ConfigData, the saved player (or a new one) and no session. A save
  // game that is not JSON starts a new player; one with unreadable members (the wrong kind, a
  // level the game cannot play, negative coins) keeps the readable ones. Either way the text
  // is kept under the first free corrupt key (never over an earlier one) and logged. So is a
  // text that gives one member twice with different values; that member keeps its default.
  GameData LoadGame();
  // What the last LoadGame found wrong with the save game, in one sentence for the player
  // ("the save game could not be read ...; it is kept under ..."), or empty when it read
  // whole. The runner shows it once on the terminal or the page; valid until the next LoadGame.
  const std::string& loadProblem() const { return loadProblem_; }
  // Stores the player's JSON text under "save_game", the unknown members of the last LoadGame
  // after the known ones. Does not flush the store.
  void SaveGame(const GameData& data);
  // A player who starts over is a new one: the members this game does not know go too.
  void ForgetUnknownMembers() { unknownMembers_.clear(); }

 private:
  std::string loadProblem_;
  std::vector<std::string> unknownMembers_;  // their texts, from the last LoadGame
};

}  // namespace game
