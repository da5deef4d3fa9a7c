#pragma once

#include "engine/scene/Component.h"
#include "game/views/IView.h"

namespace game {

// Base of every view component. Link re-parents the object under the scene root (keeping its
// world position, rotation and scale), Show activates it, Reset returns it to the object pool
// (an object the pool did not make stays where it is).
class ViewController : public engine::Component, public IView {
 public:
  void Link() override;
  void Show() override;
  void Reset() override;
};

}  // namespace game
