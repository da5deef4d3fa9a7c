#pragma once

#include <cstdint>

namespace game {

// Which ad mediation serves the game's adverts; chosen in the scene on the ads manager.
enum class ZelAdMediatorType : std::int32_t {
  Mediation = 0,  // ZelMediationAdProvider
};

}  // namespace game
