#pragma once

#include "game/model/GameElementType.h"
#include "game/views/ViewController.h"

namespace game {

// A view with an element kind and an `alive` flag: true from construction and while shown,
// false once reset.
class GameElementViewController : public ViewController {
 public:
  void Show() override;
  void Reset() override;
  GameElementType GetRunnerType() const { return gameElementType; }

  GameElementType gameElementType = GameElementType::PLAYER;
  bool alive = true;
};

}  // namespace game
