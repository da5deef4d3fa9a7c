#pragma once

#include "game/session/IController.h"

namespace game {

struct GameData;

// Sets a level up before its course is built: the level root object, the player brush at
// (0, 0.1, 0), the progress back to 0, the course length for the player's level and the start
// position. Every level uses layout 1; the level number alone makes levels differ.
class LevelController : public IController {
 public:
  explicit LevelController(GameData& gameData);
  void Execute() override {}
  void Destroy() override {}

  // tutorial + ((level - tutorial - 1) mod (max - tutorial)) + 1, the layout number that the
  // counts give a level (only logged); the level itself when the counts are equal.
  static int LayoutNumber(int level, int maxLevelCount, int tutorialLevelCount);

 private:
  GameData& gameData_;
  int maxLevelCount_;
  int tutorialLevelCount_;
};

}  // namespace game
