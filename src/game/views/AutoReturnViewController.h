#pragma once

#include "game/views/ViewController.h"

namespace game {

// An object that goes back to the pool by itself `lifeTime` seconds of game time after it was
// shown (an effect). A level's teardown that resets it first stops the wait.
class AutoReturnViewController : public ViewController {
 public:
  void Show() override;

  float lifeTime = 5.0f;
};

}  // namespace game
