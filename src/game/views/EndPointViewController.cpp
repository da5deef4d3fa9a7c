/*
 * Tints the marker's sprites and particle effects at each showing; Activate later starts those
 * effects, so Show has to come first for the colour to apply.
 */
#include "game/views/EndPointViewController.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ServiceLocator.h"
#include "game/views/ColorService.h"

namespace game {

void EndPointViewController::Show() {
  GameElementViewController::Show();
  // Set colorType before this point: a later change has no effect until the next Show.
  color = ServiceLocator::GetService<ColorService>().GetColor(colorType);
  for (engine::SpriteRenderer* sprite : spriteRenderer) sprite->SetColor(color);
  for (engine::ParticleSystem* fx : fxs) fx->SetStartColor(color);
}

void EndPointViewController::Activate() {
  for (engine::ParticleSystem* fx : fxs) fx->Play();
}

}  // namespace game
