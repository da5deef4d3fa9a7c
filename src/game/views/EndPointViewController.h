#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "game/views/PaintElementViewController.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

// An end marker: when shown, its sprites and effects take the colour of its colour kind;
// Activate plays the effects.
class EndPointViewController : public PaintElementViewController {
 public:
  void Show() override;
  void Activate();

  std::vector<engine::SpriteRenderer*> spriteRenderer;  // set by the scene template
  std::vector<engine::ParticleSystem*> fxs;             // set by the scene template

 private:
  engine::Color color;
};

}  // namespace game
