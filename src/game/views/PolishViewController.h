#pragma once

#include "game/views/ViewController.h"

namespace game {

// The polish container at the end of the course; it takes the level's polish colour on its
// own material copy when shown.
class PolishViewController : public ViewController {
 public:
  void Show() override;
};

}  // namespace game
