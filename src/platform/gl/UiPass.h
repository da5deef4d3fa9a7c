#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/UiDrawList.h"
#include "platform/gl/FontAtlas.h"

namespace platform {

class QuadBatch;

// The UI canvases over the 3D scene, in screen pixels: every item of UiDrawList from back to
// front, images as flat quads over their (filled) rectangle (rounded ones and rings as one
// smooth-edged shape each), texts laid out in theirs. Texts
// break at their line breaks and wrap at spaces when a line is wider than the rectangle;
// lines are `fontSizePixels` apart and sit in the rectangle by the text's alignment. Texts
// set below kRegularBelowPixels use the regular face (bold blurs at small sizes), larger
// ones, and texts with an outline at any size, the bold face. A text's shadow is drawn first,
// then its outline (eight copies round it), then the text.
class UiPass {
 public:
  static constexpr float kRegularBelowPixels = 24.0f;

  UiPass() = default;
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  // Returns the number of quads drawn.
  int Draw(int width, int height, const FontAtlas& font, QuadBatch& batch);

  // The lines of `text` as it is drawn `maxWidth` baked pixels wide (see FontAtlas): each
  // line break starts a line, and a line wider than that breaks at its last fitting space
  // (a single word wider than the rectangle stays whole). Views into `text`.
  static void BreakLines(std::string_view text, float maxWidth, const FontAtlas& font,
                         FontWeight weight, std::vector<std::string_view>& out);

 private:
  void AddText(const engine::UiDrawItem& item, const FontAtlas& font, QuadBatch& batch);

  std::vector<engine::UiDrawItem> items_;  // reused from frame to frame
  std::vector<std::string_view> lines_;
};

}  // namespace platform
