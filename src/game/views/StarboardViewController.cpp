/*
 * Tints one board through a property block and writes its multiplier text. Show must run before
 * SetColor, which needs the renderer it fetches; SetMultiplier does not depend on it.
 */
#include "game/views/StarboardViewController.h"

#include <string>

#include "engine/core/Assert.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"

namespace game {

void StarboardViewController::Show() {
  ViewController::Show();
  renderer = gameObject()->GetComponent<engine::MeshRenderer>();
  mpBlock = engine::MaterialPropertyBlock{};
}

void StarboardViewController::SetColor(const engine::Color& color) {
  if (renderer == nullptr) return;  // not shown yet
  // The renderer's current block is read first, so writing it back changes the colour and keeps
  // other properties set there.
  renderer->GetPropertyBlock(mpBlock);
  mpBlock.SetColor(engine::MaterialPropertyBlock::kColor, color);
  renderer->SetPropertyBlock(mpBlock);
}

void StarboardViewController::SetMultiplier(int val) {
  multiplier = val;
  GH_ASSERT(text != nullptr, "StarboardViewController: the board template sets no multiplier text");
  text->SetText("x" + std::to_string(val));
}

}  // namespace game
