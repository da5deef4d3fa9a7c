#pragma once

#include "game/views/PaintElementViewController.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A spawn marker tinted with the colour of its colour kind.
class SpawnPointViewController : public PaintElementViewController {
 public:
  void SetColorType(ColorType type);

  engine::SpriteRenderer* srend = nullptr;  // set by the scene template
};

}  // namespace game
