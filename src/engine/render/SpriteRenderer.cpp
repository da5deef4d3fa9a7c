#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

SpriteRenderer::~SpriteRenderer() {
  if (RenderRegistry* registry = RenderRegistry::Existing()) registry->Remove(*this);
}

void SpriteRenderer::OnEnable() {
  if (RenderRegistry* registry = RenderRegistry::Current()) registry->Add(*this);
}

void SpriteRenderer::OnDisable() {
  if (RenderRegistry* registry = RenderRegistry::Existing()) registry->Remove(*this);
}

}  // namespace engine
