#pragma once

#include "game/views/ViewController.h"

namespace engine {
class Transform;
}

namespace game {

// The round end block; the finish boards stack up from its top marker.
class RoundblockViewController : public ViewController {
 public:
  engine::Transform* topPosition = nullptr;  // set by the scene template
};

}  // namespace game
