/*
 * Turns its object each frame, scaled by frame time: 90 degrees per second over 0.02 seconds gives
 * 1.8 degrees.
 */
#include "game/views/BetterRotationScript.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

void BetterRotationScript::Update() {
  const engine::Space space =
      rotateSpace == spaceEnum::World ? engine::Space::World : engine::Space::Self;
  transform().Rotate(rotateVector * engine::Time::deltaTime(), space);
}

}  // namespace game
