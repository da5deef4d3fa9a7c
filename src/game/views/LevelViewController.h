#pragma once

#include "game/views/ViewController.h"

namespace game {

// The view of the level's root object; exactly the base behaviour.
class LevelViewController : public ViewController {
 public:
  void Link() override;
  void Show() override;
  void Reset() override;
};

}  // namespace game
