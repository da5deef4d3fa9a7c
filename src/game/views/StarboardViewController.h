#pragma once

#include "engine/math/Math.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/views/ViewController.h"

namespace engine {
class MeshRenderer;
class TextLabel;
class Transform;
}  // namespace engine

namespace game {

// One finish board with its score multiplier ("x50"); its colour goes through a property
// block, so boards sharing a material keep their own colours.
class StarboardViewController : public ViewController {
 public:
  // Activates, fetches the renderer on its own object and makes a fresh property block.
  void Show() override;
  // Requires Show first.
  void SetColor(const engine::Color& color);
  void SetMultiplier(int val);
  int GetMultiplier() const { return multiplier; }

  engine::Transform* starContainer = nullptr;  // set by the scene template
  engine::TextLabel* text = nullptr;           // set by the scene template

 private:
  engine::MaterialPropertyBlock mpBlock;
  engine::MeshRenderer* renderer = nullptr;
  int multiplier = 0;
};

}  // namespace game
