#pragma once

#include "game/model/ColorType.h"
#include "game/views/GameElementViewController.h"

namespace game {

// A scene element with a paint colour kind.
class PaintElementViewController : public GameElementViewController {
 public:
  ColorType colorType = ColorType::None;
};

}  // namespace game
