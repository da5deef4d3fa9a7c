#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace game {

// Spins its object every frame by rotateVector (degrees per second about x, y, z), about its
// own axes or the world's.
class BetterRotationScript : public engine::Component {
 public:
  enum class spaceEnum { Local = 0, World = 1 };

  void Update() override;

  engine::Vec3 rotateVector{0, 0, 0};
  spaceEnum rotateSpace = spaceEnum::Local;
};

}  // namespace game
