#pragma once

#include <string>
#include <vector>

#include "game/session/IController.h"

namespace game {

struct GameData;
class PaintboardViewController;

// Grades the board just left: the painted share of its nail's 10000-texel mask is the score;
// 70 < x <= 80 "Good", 80 < x < perfectThreshold "Great", x >= perfectThreshold "Perfect"
// (a star flies onto the cap), and the empty text below. The rating floats up over the brush.
// A board earns at most one star a level, however often it is graded: the brush can leave a
// slanted board over its edge and touch it again before the hop carries it away, and in the
// press mode every lift over a board grades it again.
class PerfectController : public IController {
 public:
  explicit PerfectController(GameData& gameData);
  void Execute() override;
  void Destroy() override {}

  // (total - count) / 10000 * 100.
  static float Score(int total, int count);
  static std::string Rating(float score, float perfectThreshold);

 private:
  GameData& gameData_;
  std::vector<const PaintboardViewController*> starredBoards_;  // sized once: no per-star growth
};

}  // namespace game
