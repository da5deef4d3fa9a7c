#pragma once

#include <string>

namespace game {

// The player's progress: the only record that is saved. The three properties (softCurrency,
// levelProgress, level) announce every assignment on the event bus, also when the value does
// not change, which is how the menus follow the game without polling. Readers use the field
// Level and the getters directly; writers of the level go through SetLevel.
class PlayerData {
 public:
  PlayerData() = default;

  int Level = 1;  // the level being played, counting from 1
  int hardCurrency = 0;
  int highScore = 0;
  std::string name = "Player";

  int softCurrency() const { return SoftCurrency; }
  // Stores the total and publishes UPDATE_SOFTCURRENCY {"softCurrency": v}.
  void SetSoftCurrency(int value);

  // How far the brush is through the current level (0 at its start).
  float levelProgress() const { return LevelProgress; }
  // Stores the progress and publishes UPDATE_PROGRESS {"progress": v, "type": PLAYER}.
  void SetLevelProgress(float value);

  int level() const { return Level; }
  // Stores into Level and publishes UPDATE_LEVEL {"level": v}.
  void SetLevel(int value);

 private:
  float LevelProgress = 0;
  int SoftCurrency = 0;
};

}  // namespace game
