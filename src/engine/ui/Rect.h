#pragma once

#include "engine/math/Math.h"

namespace engine {

// An axis-aligned rectangle: `min` is the bottom-left corner, `max` the top-right one. Used for
// UI rectangles in canvas units and for screen rectangles in pixels.
struct Rect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  static Rect FromMinSize(Vec2 min, Vec2 size) { return {min, min + size}; }

  Vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 center() const { return (min + max) * 0.5f; }
  // Edges on the min side belong to the rectangle, edges on the max side do not, so two
  // rectangles that share an edge never both contain a point on it.
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
