#include "game/views/StarboardViewController.h"

#include <string>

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
  renderer->GetPropertyBlock(mpBlock);
  mpBlock.SetColor(engine::MaterialPropertyBlock::kColor, color);
  renderer->SetPropertyBlock(mpBlock);
}

void StarboardViewController::SetMultiplier(int val) {
  multiplier = val;
  if (text == nullptr) return;
  // Built in two steps: g++ 12 warns falsely (-Wrestrict) about "x" + std::to_string in Release.
  std::string label = "x";
  label += std::to_string(val);
  text->SetText(std::move(label));
}

}  // namespace game
