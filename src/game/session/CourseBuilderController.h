#pragma once

#include "game/session/IController.h"

namespace game {

struct GameData;

// Lays out a level's whole course when it is made, in this order: the speed for levels above
// 20, the row of paintboards (SetupPath), the platform blocks, end block and polish container
// (CreatePlatform), and the stack of finish boards with their multipliers (CreateFinishBoard).
// The course runs along +z; random draws come from the engine's global generator.
class CourseBuilderController : public IController {
 public:
  explicit CourseBuilderController(GameData& gameData);
  void Execute() override {}
  void Destroy() override {}

  // World units: about 50.6 at level 1, 200 from level 10 on.
  static float GetLevelLength(int level);
  // Chance that a board from the sixth on is turned by up to 20 degrees: 0 below level 6.
  static float GetSlantProbability(int level);
  // The top finish board's multiplier for a course of `boards` boards.
  static int TopMultiplier(int boards);
  // The multiplier of finish board i (bottom 0) of n.
  static int Multiplier(int i, int n);

 private:
  void AdjustSpeed();
  void SetupPath();
  void CreatePlatform();
  void CreateFinishBoard();

  GameData& gameData_;
};

}  // namespace game
