/*
 * Collects the sprites and particles of the render registry into one quad batch and draws them in
 * a single flush. Each quad takes its texture coordinates from the font atlas's white patch, so
 * its own colour comes through unchanged and no texture switch is needed between the two kinds.
 * Without a registry or a camera nothing is added or flushed.
 */
#include "platform/gl/BillboardPass.h"

#include "engine/app/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/FrameView.h"
#include "platform/gl/QuadBatch.h"

namespace platform {

int BillboardPass::Draw(const FrameView& view, const FontAtlas& font, QuadBatch& batch) {
  const engine::RenderRegistry* registry = engine::Engine::Find<engine::RenderRegistry>();
  if (registry == nullptr || !view.hasCamera) return 0;
  const engine::Vec2 white = font.whiteUv();

  for (const engine::SpriteRenderer* sprite : registry->spriteRenderers()) {
    if (!sprite->isActiveAndEnabled() || sprite->color().a <= 0) continue;
    const engine::Transform& t = sprite->transform();
    // Half the size, because the corners lie around the object's origin; TransformPoint then
    // applies the object's own transform.
    const engine::Vec2 h = sprite->size() * 0.5f;
    batch.Add({t.TransformPoint({-h.x, -h.y, 0}), t.TransformPoint({-h.x, h.y, 0}),
               t.TransformPoint({h.x, h.y, 0}), t.TransformPoint({h.x, -h.y, 0})},
              white, white, sprite->color());
  }

  for (const engine::ParticleSystem* system : registry->particleSystems()) {
    if (!system->isActiveAndEnabled()) continue;
    for (const engine::ParticleSystem::Particle& p : system->particles()) {
      // Written as a negated comparison so that a NaN size is skipped as well as zero and negative
      // ones.
      if (p.color.a <= 0 || !(p.size > 0)) continue;
      // Offsets along the camera's own axes keep the square parallel to the screen.
      const engine::Vec3 r = view.cameraRight * (p.size * 0.5f);
      const engine::Vec3 u = view.cameraUp * (p.size * 0.5f);
      batch.Add({p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u},
                white, white, p.color);
    }
  }
  return batch.Flush(view.viewProjection, font.texture(), &view, true);
}

}  // namespace platform
