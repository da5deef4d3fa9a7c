#pragma once

#include "engine/math/Math.h"

namespace engine {

// A raw pointer event from the platform (mouse button or touch). Positions are screen pixels,
// origin at the bottom-left, y up. The UI event system sees it first, then touch input.
struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type = Type::Down;
  int pointerId = 0;
  Vec2 position{0, 0};
};

}  // namespace engine
