#include "platform/gl/UiPass.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/UiDrawList.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/QuadBatch.h"

namespace platform {

namespace {

engine::Vec3 At(engine::Vec2 p) { return {p.x, p.y, 0}; }

// Horizontal and vertical place of the lines for each alignment: 0 left/bottom, 0.5 centre,
// 1 right/top.
engine::Vec2 Placement(engine::TextAlignment a) {
  using A = engine::TextAlignment;
  switch (a) {
    case A::UpperLeft:
      return {0, 1};
    case A::UpperCenter:
      return {0.5f, 1};
    case A::UpperRight:
      return {1, 1};
    case A::MiddleLeft:
      return {0, 0.5f};
    case A::MiddleCenter:
      return {0.5f, 0.5f};
    case A::MiddleRight:
      return {1, 0.5f};
    case A::LowerLeft:
      return {0, 0};
    case A::LowerCenter:
      return {0.5f, 0};
    case A::LowerRight:
      return {1, 0};
  }
  // Reached only by a value outside the enumeration, which is centred.
  return {0.5f, 0.5f};
}

}  // namespace

int UiPass::Draw(int width, int height, const FontAtlas& font, QuadBatch& batch) {
  engine::UiDrawList::Collect(items_);
  if (items_.empty()) return 0;
  // Plain images sample this single point of the font texture, so they need no texture of their
  // own and can share the one flush with the glyphs.
  const engine::Vec2 white = font.whiteUv();
  for (const engine::UiDrawItem& item : items_) {
    if (item.kind == engine::UiDrawItem::Kind::Image) {
      const auto& c = item.corners;
      const QuadBatch::Corners corners{At(c[0]), At(c[1]), At(c[2]), At(c[3])};
      // Only rounded corners or a hole need the shape path; a hole counts by its width alone.
      if (item.cornerRadiusPixels > 0 || item.holeSizePixels.x > 0) {
        batch.AddShape(corners, white,
                       {.size = item.sizePixels,
                        .radius = item.cornerRadiusPixels,
                        .holeCenter = item.holeCenterPixels,
                        .holeSize = item.holeSizePixels,
                        .holeRadius = item.holeRadiusPixels},
                       item.uvMin, item.uvMax, item.color);
      } else {
        batch.Add(corners, white, white, item.color);
      }
    } else {
      AddText(item, font, batch);
    }
  }
  // The depth range -1 to 1 holds the z = 0 that At gives every corner.
  const engine::Mat4 screen =
      glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
  return batch.Flush(screen, font.texture(), nullptr, false);
}

void UiPass::AddText(const engine::UiDrawItem& item, const FontAtlas& font, QuadBatch& batch) {
  if (!(item.fontSizePixels > 0)) return;
  // The rectangle may be turned or scaled: lay the text out along its own edges.
  const engine::Vec2 origin = item.corners[0];
  const engine::Vec2 alongWidth = item.corners[3] - origin;
  const engine::Vec2 alongHeight = item.corners[1] - origin;
  const float rectWidth = glm::length(alongWidth);
  const float rectHeight = glm::length(alongHeight);
  if (!(rectWidth > 0) || !(rectHeight > 0)) return;
  const engine::Vec2 xAxis = alongWidth / rectWidth;
  const engine::Vec2 yAxis = alongHeight / rectHeight;

  // A rimmed text keeps the bold face at any size: the rim would fill a thin face's gaps.
  const bool rimmed = item.outlineColor.a > 0 && item.outlineWidthPixels > 0;
  const FontWeight weight =
      item.fontSizePixels >= kRegularBelowPixels || rimmed ? FontWeight::Bold : FontWeight::Regular;
  const float scale = item.fontSizePixels / FontAtlas::kBakedLineHeight;  // pixels per baked one
  BreakLines(item.text, rectWidth / scale, font, weight, lines_);

  const engine::Vec2 place = Placement(item.alignment);
  const float blockHeight = item.fontSizePixels * static_cast<float>(lines_.size());
  // Top of the first line, measured up from the rectangle's bottom edge.
  const float top = blockHeight + (rectHeight - blockHeight) * place.y;
  const float ascent = font.ascent(weight) * scale;
  const engine::Vec3 right = At(xAxis * scale);
  const engine::Vec3 up = At(yAxis * scale);
  // The shadow's lines first, so that no line's shadow falls over another line.
  const auto appendLines = [&](engine::Vec2 offset, const engine::Color& color) {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const float lineWidth = font.MeasureLine(lines_[i], weight) * scale;
      const float left = (rectWidth - lineWidth) * place.x;
      const float baseline = top - item.fontSizePixels * static_cast<float>(i) - ascent;
      const engine::Vec2 start = origin + xAxis * left + yAxis * baseline + offset;
      font.AppendLine(batch, lines_[i], weight, At(start), right, up, color);
    }
  };
  if (item.shadowColor.a > 0) appendLines(item.shadowOffset, item.shadowColor);
  if (rimmed) {
    // Eight copies round the text, along its own axes; never thinner than a pixel, so that a
    // small text keeps its rim.
    const float w = std::max(item.outlineWidthPixels, 1.0f);
    const float d = w * 0.7071f;
    const engine::Vec2 around[8] = {{w, 0}, {-w, 0}, {0, w},  {0, -w},
                                    {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    for (const engine::Vec2 step : around) {
      appendLines(xAxis * step.x + yAxis * step.y, item.outlineColor);
    }
  }
  appendLines({0, 0}, item.color);
}

void UiPass::BreakLines(std::string_view text, float maxWidth, const FontAtlas& font,
                        FontWeight weight, std::vector<std::string_view>& out) {
  out.clear();
  std::size_t start = 0;
  // The comparison includes the end, so an empty text gives one empty line and "a\n" gives "a" and
  // an empty line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view paragraph = text.substr(start, end - start);
    // Greedy: take words while they fit; a word that does not fit a fresh line stays whole.
    while (font.MeasureLine(paragraph, weight) > maxWidth) {
      std::size_t cut = std::string_view::npos;
      for (std::size_t space = paragraph.find(' '); space != std::string_view::npos;
           space = paragraph.find(' ', space + 1)) {
        if (font.MeasureLine(paragraph.substr(0, space), weight) > maxWidth) break;
        cut = space;
      }
      // No space leaves a fitting start, so the line runs over up to its first space, or whole if
      // it has none.
      if (cut == std::string_view::npos) {
        cut = paragraph.find(' ');  // the first word alone is too wide
        if (cut == std::string_view::npos) break;
      }
      out.push_back(paragraph.substr(0, cut));
      // Drops the space at the cut along with the line: "aa bb cc" with room for five characters
      // becomes "aa bb" and "cc". At least one character goes each time, so the loop ends.
      paragraph.remove_prefix(cut + 1);
    }
    out.push_back(paragraph);
    start = end + 1;
  }
}

}  // namespace platform
