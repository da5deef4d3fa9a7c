/*
 * Lists a sprite with the RenderRegistry while it is enabled, and takes it off again on disable
 * and on destruction.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/app/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

SpriteRenderer::~SpriteRenderer() {
  // Find's result is tested for null, so destruction works without a registry.
  if (RenderRegistry* registry = Engine::Find<RenderRegistry>()) registry->Remove(*this);
}

void SpriteRenderer::OnEnable() {
  if (Engine::TryCurrent()) Engine::Get<RenderRegistry>().Add(*this);
}

void SpriteRenderer::OnDisable() {
  if (RenderRegistry* registry = Engine::Find<RenderRegistry>()) registry->Remove(*this);
}

}  // namespace engine
