/*
 * Turns a hit into paint by passing the sphere to each registered texture, which does its own
 * distance tests, and adds up the texels they report as newly painted. A preview returns early and
 * leaves the last paint count alone.
 */
#include "engine/paint/PaintSphere.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/paint/PaintRegistry.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/time/Time.h"

namespace engine {

void PaintSphere::SetOpacity(float opacity) { opacity_ = std::clamp(opacity, 0.0f, 1.0f); }

void PaintSphere::HandleHitPoint(bool preview, int /*priority*/, float pressure, int /*seed*/,
                                 const Vec3& position, const Quat& /*rotation*/) {
  if (preview) {
    preview_ = Preview{position, radius_, color_, Time::frameCount()};
    return;
  }
  // Reset first, so a hit that returns early below reports 0.
  lastNewlyPainted_ = 0;
  const float strength = std::clamp(opacity_ * pressure, 0.0f, 1.0f);
  // The negated test also stops a NaN strength.
  if (!(strength > 0) || radius_ <= 0) return;
  PaintRegistry* registry = Engine::Find<PaintRegistry>();
  if (registry == nullptr) return;
  // Painting calls nothing outside the paint module, so the list cannot change under us.
  for (PaintableTexture* texture : registry->paintables()) {
    lastNewlyPainted_ += texture->PaintWithinSphere(position, radius_, color_, strength);
  }
}

}  // namespace engine
