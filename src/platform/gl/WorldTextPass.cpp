/*
 * Lays out each visible label as one line of glyphs in world space and flushes them together with
 * the camera's view-projection matrix. The right and up vectors carry the whole scale from baked
 * pixels to world units, so all offsets along them are in baked pixels.
 */
#include "platform/gl/WorldTextPass.h"

#include "engine/app/Engine.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Transform.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/FrameView.h"
#include "platform/gl/QuadBatch.h"

namespace platform {

int WorldTextPass::Draw(const FrameView& view, const FontAtlas& font, QuadBatch& batch) {
  const engine::RenderRegistry* registry = engine::Engine::Find<engine::RenderRegistry>();
  if (registry == nullptr || !view.hasCamera) return 0;
  constexpr FontWeight kWeight = FontWeight::Bold;
  for (const engine::TextLabel* label : registry->textLabels()) {
    if (!label->isActiveAndEnabled() || label->text().empty()) continue;
    if (!(label->characterHeight() > 0) || label->color().a <= 0) continue;
    const engine::Transform& t = label->transform();
    const engine::Vec3 scale = t.lossyScale();
    const float perPixel = label->characterHeight() / FontAtlas::kBakedLineHeight;
    // A label facing the camera takes only its axes from it; the object's scale still applies.
    const engine::Vec3 right =
        (label->faceCamera() ? view.cameraRight : t.right()) * (perPixel * scale.x);
    const engine::Vec3 up = (label->faceCamera() ? view.cameraUp : t.up()) * (perPixel * scale.y);

    const float width = font.MeasureLine(label->text(), kWeight);
    float left = -width * 0.5f;
    if (label->alignment() == engine::LabelAlignment::Left) left = 0;
    if (label->alignment() == engine::LabelAlignment::Right) left = -width;
    // The middle of the line's height at the object's position.
    const float baseline = (font.descent(kWeight) - font.ascent(kWeight)) * 0.5f;
    const engine::Vec3 origin = t.position() + right * left + up * baseline;
    font.AppendLine(batch, label->text(), kWeight, origin, right, up, label->color());
  }
  return batch.Flush(view.viewProjection, font.texture(), &view, true);
}

}  // namespace platform
