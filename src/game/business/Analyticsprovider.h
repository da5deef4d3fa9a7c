#pragma once

#include <cstdint>

namespace game {

// Which analytics SDK hears of the game's level starts and ends; chosen in the scene on the
// analytics manager. Each value selects one adapter.
enum class Analyticsprovider : std::int32_t {
  Corvel = 0,  // CorvelAnalytics
  Tallis = 1,  // TallisAnalytics
  Vantor = 2,  // VantorAnalytics
};

}  // namespace game
