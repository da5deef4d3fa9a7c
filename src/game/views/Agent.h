#pragma once

#include "engine/math/Math.h"

namespace game {

// The simulated motion of a character, owned by its view and replaced at every Show. World
// units and units per second. Controllers integrate it and copy the position to the object.
struct Agent {
  Agent() = default;
  Agent(const engine::Vec3& position, const engine::Vec3& direction)
      : position(position), direction(direction) {}

  engine::Vec3 position{0, 0, 0};
  engine::Vec3 velocity{0, 0, 0};
  engine::Vec3 acceleration{0, 0, 0};
  engine::Vec3 direction{0, 0, 1};
};

}  // namespace game
