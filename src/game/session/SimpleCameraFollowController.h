#pragma once

#include "game/session/IController.h"

namespace engine {
class Transform;
}

namespace game {

struct GameData;

// Moves the two camera targets of the scene root: during START and PLAY the play camera's
// target follows the brush's top marker along z only; during the end animation of a level
// that was not won, the win camera's target stays 5 above the falling brush.
class SimpleCameraFollowController : public IController {
 public:
  explicit SimpleCameraFollowController(GameData& gameData);
  void Execute() override;
  void Destroy() override {}

 private:
  GameData& gameData_;
  engine::Transform* cameraTarget_;
  engine::Transform* winTarget_;
};

}  // namespace game
