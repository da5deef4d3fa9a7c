#pragma once

#include <string>

#include "game/session/IController.h"

namespace game {

struct GameData;

// Grades the board just left: the painted share of its nail's 10000-texel mask is the score;
// 70 < x <= 80 "Good", 80 < x < perfectThreshold "Great", x >= perfectThreshold "Perfect"
// (a star flies onto the cap), and the empty text below. The rating floats up over the brush.
class PerfectController : public IController {
 public:
  explicit PerfectController(GameData& gameData) : gameData_(gameData) {}
  void Execute() override;
  void Destroy() override {}

  // (total - count) / 10000 * 100.
  static float Score(int total, int count);
  static std::string Rating(float score, float perfectThreshold);

 private:
  GameData& gameData_;
};

}  // namespace game
