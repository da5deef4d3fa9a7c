/*
 * Spins the pick-up by an angle scaled with frame time, so its speed does not depend on the frame
 * rate: a 0.02 s frame turns it 0.9 degrees.
 */
#include "game/views/PickUpViewController.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

void PickUpViewController::Show() {
  GameElementViewController::Show();
  rotateVector = engine::Vec3{0, 45, 0};
}

void PickUpViewController::Update() {
  transform().Rotate(rotateVector * engine::Time::deltaTime(), engine::Space::World);
}

}  // namespace game
