#pragma once

#include "game/session/IController.h"

namespace game {

struct GameData;

// Decides how play ends. Each frame of play, in this order:
//   fall       below the first nail's start height - 0.5 (once, unless already a ragdoll):
//              the brush dies and END_ANIMATION follows 2 s later;
//   deep fall  below deathY: the brush dies and END_ANIMATION is set at once;
//   finish     on the final jump, running, within 0.75 of the polish container in z: the brush
//              is finished, moved into the container, the level is completed and
//              END_ANIMATION follows 2 s later.
// A delayed state change does nothing once its level has ended.
class FinishController : public IController {
 public:
  // How close to the polish container (in z) a running brush on its final jump finishes.
  static constexpr float kFinishDistance = 0.75f;

  explicit FinishController(GameData& gameData);
  void Execute() override;
  void Destroy() override {}

 private:
  void SetEndAnimationLater();

  GameData& gameData_;
  float paintboardY_;
};

}  // namespace game
