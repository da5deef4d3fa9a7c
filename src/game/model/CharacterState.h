#pragma once

#include <cstdint>

namespace game {

// What the brush is doing; its view plays the matching pose.
enum class CharacterState : std::int32_t {
  Idle = 0,
  Running = 1,
  Dead = 2,
  Respawn = 3,
  Finished = 4,
  Pose = 5,
};

}  // namespace game
