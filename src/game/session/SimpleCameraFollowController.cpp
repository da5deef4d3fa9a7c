/*
 * Places both camera targets on the brush at construction, then moves at most one of them per
 * frame, chosen by the session state. Main and the session's player must exist before it is built.
 */
#include "game/session/SimpleCameraFollowController.h"

#include "engine/core/Assert.h"
#include "engine/scene/Transform.h"
#include "game/model/GameData.h"
#include "game/session/Main.h"
#include "game/views/PlayerViewController.h"

namespace game {

SimpleCameraFollowController::SimpleCameraFollowController(GameData& gameData)
    : gameData_(gameData),
      cameraTarget_(Main::Instance()->cameraTargetTransform),
      winTarget_(Main::Instance()->winCameraTarget) {
  GH_ASSERT(cameraTarget_ != nullptr,
            "SimpleCameraFollowController: Main has no cameraTargetTransform");
  GH_ASSERT(winTarget_ != nullptr, "SimpleCameraFollowController: Main has no winCameraTarget");
  const engine::Vec3 brush = gameData_.sessionData->player->transform().position();
  cameraTarget_->SetPosition(brush);
  winTarget_->SetPosition(brush);
}

void SimpleCameraFollowController::Execute() {
  const SessionData& session = *gameData_.sessionData;
  PlayerViewController& brush = *session.player;
  const SessionState state = session.state();
  if (state == SessionState::START || state == SessionState::PLAY) {
    engine::Vec3 p = cameraTarget_->position();
    // x and y keep their values from the constructor, so steering sideways or hopping does not
    // shift this target.
    p.z = brush.top->position().z;
    cameraTarget_->SetPosition(p);
  }
  // This is the opposite of the won test in SessionStateController::END_ANIMATION, whose tween
  // moves the same target on a win, so the two do not compete.
  if (state == SessionState::END_ANIMATION &&

      !(session.isLevelCompleted && brush.GetCharacterState() != CharacterState::Dead)) {
    winTarget_->SetPosition(brush.transform().position() + engine::Vec3{0, 5, 0});
  }
}

}  // namespace game
