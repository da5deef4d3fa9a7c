#pragma once

#include <string>

#include "game/business/ZelAnalytics.h"

namespace game {

// The adapter of the Tallis analytics SDK: every level start and end becomes a progression
// event of the category "Levels" and the stage "level_" + the level number (started, then
// completed or failed). The score is not sent.
class TallisAnalytics final : public ZelAnalytics {
 public:
  static constexpr const char* kCategory = "Levels";

  void Initialize() override;
  void OnGameStart(int level) override;
  void OnGameEnd(bool isComplete, int level, const std::string& score) override;

  // "level_4" for level 4.
  static std::string Stage(int level);
};

}  // namespace game
