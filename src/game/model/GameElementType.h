#pragma once

#include <cstdint>

namespace game {

// The kind of a scene element; also the "type" carried by a progress event.
enum class GameElementType : std::int32_t {
  PLAYER = 0,
  ENEMY = 1,
  PAINTER = 2,
  PAINTABLELAYER = 3,
  SPAWNPOINT = 4,
  ENDPOINT = 5,
  OBSTACLE = 6,
  CLOTHES = 7,
  ENVIRONMENT = 8,
};

}  // namespace game
