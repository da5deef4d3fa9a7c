#pragma once

#include <string>

#include "game/business/ZelAnalytics.h"

namespace game {

// The adapter of the Vantor analytics SDK. The game reports nothing through it: choosing it
// in the scene turns level analytics off.
class VantorAnalytics final : public ZelAnalytics {
 public:
  void Initialize() override {}
  void OnGameStart(int /*level*/) override {}
  void OnGameEnd(bool /*isComplete*/, int /*level*/, const std::string& /*score*/) override {}
};

}  // namespace game
