/*
 * Stores the marker's colour kind and paints its sprite with the colour that ColorService gives
 * for that kind.
 */
#include "game/views/SpawnPointViewController.h"

#include "engine/core/Assert.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ServiceLocator.h"
#include "game/views/ColorService.h"

namespace game {

void SpawnPointViewController::SetColorType(ColorType type) {
  colorType = type;
  GH_ASSERT(srend != nullptr, "SpawnPointViewController: the template sets no SpriteRenderer");
  srend->SetColor(ServiceLocator::GetService<ColorService>().GetColor(type));
}

}  // namespace game
