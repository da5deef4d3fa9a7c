#pragma once

#include "engine/math/Math.h"

namespace engine {

// One finger on the screen, as touch input hands it to its listeners. Positions and deltas
// are screen pixels (origin bottom-left, y up).
struct Finger {
  // The platform's pointer id; a finger lifted and put down again may get the same one.
  int index = 0;
  Vec2 screenPosition{0, 0};
  // Where the finger was at its previous update (its start position in the first one).
  Vec2 lastScreenPosition{0, 0};
  // screenPosition − lastScreenPosition: the movement since the previous update.
  Vec2 screenDelta{0, 0};
  Vec2 startScreenPosition{0, 0};
  // Seconds of real time since the finger went down.
  float age = 0;
  // The finger went down on a UI control (a raycast target of the UI).
  bool startedOverGui = false;
  // False only in the finger-up notice.
  bool isDown = false;
};

}  // namespace engine
