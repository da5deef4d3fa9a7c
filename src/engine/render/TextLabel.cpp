/*
 * Holds a world label's text and look, and lists the label with the RenderRegistry while it is
 * enabled. Each setter returns early on an equal value and otherwise raises the version, so
 * setting the same text every frame costs no glyph rebuild.
 */
#include "engine/render/TextLabel.h"

#include "engine/app/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

TextLabel::~TextLabel() {
  if (RenderRegistry* registry = Engine::Find<RenderRegistry>()) registry->Remove(*this);
}

void TextLabel::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  ++version_;
}

void TextLabel::SetColor(const Color& color) {
  if (color == color_) return;
  color_ = color;
  ++version_;
}

void TextLabel::SetCharacterHeight(float height) {
  // Negative heights and NaN both fail the test and become 0, so the comparison below never sees a
  // NaN.
  const float h = height > 0 ? height : 0;
  if (h == characterHeight_) return;
  characterHeight_ = h;
  ++version_;
}

void TextLabel::SetAlignment(LabelAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  ++version_;
}

void TextLabel::SetFaceCamera(bool value) {
  if (value == faceCamera_) return;
  faceCamera_ = value;
  ++version_;
}

void TextLabel::OnEnable() {
  if (Engine::TryCurrent()) Engine::Get<RenderRegistry>().Add(*this);
}

void TextLabel::OnDisable() {
  if (RenderRegistry* registry = Engine::Find<RenderRegistry>()) registry->Remove(*this);
}

}  // namespace engine
