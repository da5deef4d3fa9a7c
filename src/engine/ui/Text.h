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

 private:
  std::string text_;
  float fontSize_ = 36.0f;
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
};

}  // namespace engine
