#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Where the lines of a Text sit inside its rectangle.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A UI text: a string drawn in its rectangle at a font size in canvas units (the height of a
// line). Texts let pointers through by default, so a label on a button does not hide the
// button's own image.
class Text : public Graphic {
 public:
  Text() : Graphic(false) {}

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);  // negative or NaN counts as 0
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

  // A copy of the text drawn behind it in `color`, moved by `offset` canvas units (x right,
  // y up), so that a light text reads over light scenery. Its alpha is multiplied by the
  // text's own (a fading text takes its shadow with it). A clear colour means no shadow.
  void SetShadow(const Color& color, Vec2 offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
  }
  const Color& shadowColor() const { return shadowColor_; }
  Vec2 shadowOffset() const { return shadowOffset_; }

  // A rim of `width` canvas units in `color` all round the glyphs (drawn over the shadow, under
  // the text), so that the text reads over any background, light or dark. Its alpha is
  // multiplied by the text's own. A clear colour or a width of 0 means none.
  void SetOutline(const Color& color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width > 0 ? width : 0;  // NaN and negatives count as 0
  }
  const Color& outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }

 private:
  std::string text_;
  float fontSize_ = 36.0f;
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
  Color shadowColor_{0, 0, 0, 0};
  Vec2 shadowOffset_{0, 0};
  Color outlineColor_{0, 0, 0, 0};
  float outlineWidth_ = 0;
};

}  // namespace engine
