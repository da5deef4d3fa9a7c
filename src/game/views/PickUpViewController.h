#pragma once

#include "engine/math/Math.h"
#include "game/views/GameElementViewController.h"

namespace game {

// A pick-up that turns about the world up axis at 45 degrees per second once shown.
class PickUpViewController : public GameElementViewController {
 public:
  void Show() override;
  void Update() override;

 private:
  engine::Vec3 rotateVector{0, 0, 0};
};

}  // namespace game
