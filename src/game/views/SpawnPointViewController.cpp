#include "game/views/SpawnPointViewController.h"

#include "engine/render/SpriteRenderer.h"
#include "game/core/ServiceLocator.h"
#include "game/views/ColorService.h"

namespace game {

void SpawnPointViewController::SetColorType(ColorType type) {
  colorType = type;
  if (srend != nullptr) srend->SetColor(ServiceLocator::GetService<ColorService>().GetColor(type));
}

}  // namespace game
