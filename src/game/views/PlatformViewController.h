#pragma once

#include "game/views/GameElementViewController.h"

namespace engine {
class PaintableTexture;
}

namespace game {

// A platform block under the course; its paint is cleared whenever it is shown.
class PlatformViewController : public GameElementViewController {
 public:
  void Show() override;

  engine::PaintableTexture* paintableTexture = nullptr;  // set by the scene template
};

}  // namespace game
