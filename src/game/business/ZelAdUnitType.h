#pragma once

#include <cstdint>

namespace game {

// The kinds of advert the ads object can load and show. The game shows interstitials only.
enum class ZelAdUnitType : std::int32_t {
  BANNER = 0,
  INTERSTITIAL = 1,
  REWARDED_VIDEO = 2,
  OFFER_WALL = 3,
};

}  // namespace game
