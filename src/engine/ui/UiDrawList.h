#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class Graphic;

// One thing for a renderer to draw over the 3D scene.
struct UiDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  const Graphic* graphic = nullptr;
  // Screen pixels (origin bottom-left) of what is drawn: bottom-left, top-left, top-right,
  // bottom-right. For an image with a fill, only the filled part.
  std::array<Vec2, 4> corners{};
  // The part of the image's texture that the corners show (0..1); the whole for texts.
  Vec2 uvMin{0, 0};
  Vec2 uvMax{1, 1};
  // The graphic's colour times its button's tint, with the canvas groups' alpha multiplied in.
  Color color;
  // Images only, in screen pixels along the image's own axes: the whole rectangle's size (the
  // corners may show only its filled part), its corner radius (0: square, at most half the
  // shorter side) and its hole (centre from the rectangle's centre, size; none at size 0).
  Vec2 sizePixels{0, 0};
  float cornerRadiusPixels = 0;
  Vec2 holeCenterPixels{0, 0};
  Vec2 holeSizePixels{0, 0};
  float holeRadiusPixels = 0;
  // Texts only: the string (valid until the Text changes or goes away), the line height in
  // pixels after the canvas scale and the object's scale, and where the lines sit.
  std::string_view text;
  float fontSizePixels = 0;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  // Texts only: the shadow drawn first, in screen pixels from the text (alpha 0: none); its
  // alpha carries the text's own and the groups'.
  Color shadowColor{0, 0, 0, 0};
  Vec2 shadowOffset{0, 0};
  // Texts only: the rim round the glyphs, drawn after the shadow, its width in screen pixels
  // (0: none); its alpha carries the text's own and the groups'.
  Color outlineColor{0, 0, 0, 0};
  float outlineWidthPixels = 0;
};

// Walks every enabled root canvas from the bottom to the top and lists its visible graphics
// back to front (the order to draw them in). Graphics that cannot be seen (inactive, disabled,
// fully transparent, without a rectangle, an empty text) are left out.
class UiDrawList {
 public:
  // Replaces the contents of `out`; its storage is reused from call to call.
  static void Collect(std::vector<UiDrawItem>& out);
};

}  // namespace engine
