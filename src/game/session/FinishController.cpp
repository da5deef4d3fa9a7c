/*
 * Checks the player's height and distance to the polish container while the session is in PLAY,
 * and moves the session to END_ANIMATION. A fall and a finish do so through a delayed call, a drop
 * below deathY directly. The paintboards must exist before construction, since the fall height is
 * taken from the first one.
 */
#include "game/session/FinishController.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/Mono.h"
#include "game/core/ServiceLocator.h"
#include "game/core/Trace.h"
#include "game/model/GameData.h"
#include "game/services/HapticService.h"
#include "game/session/Main.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/PlayerViewController.h"
#include "game/views/PolishViewController.h"

namespace game {

FinishController::FinishController(GameData& gameData)
    : gameData_(gameData),
      paintboardY_(gameData.sessionData->paintboards.front()->GetPaintboardStartPosition().y -
                   0.5f) {}

void FinishController::SetEndAnimationLater() {
  // The callback captures the game data rather than this controller, so it does not depend on the
  // controller still being alive.
  GameData* data = &gameData_;
  ServiceLocator::GetService<Mono>().DelayedCall(2.0f, Main::CurrentLevelGuard(), [data] {
    if (!data->sessionData) return;  // quiet: the level is being torn down
    data->sessionData->SetState(SessionState::END_ANIMATION);
  });
}

void FinishController::Execute() {
  SessionData& session = *gameData_.sessionData;
  if (session.state() != SessionState::PLAY) return;
  PlayerViewController& brush = *session.player;
  const float height = brush.agent().position.y;

  // The session stays in PLAY during the 2 s wait, so this runs again each frame; the ragdoll test
  // keeps a fallen brush from queuing another call.
  if (!brush.IsRagdoll() && height < paintboardY_) {
    if (Trace::enabled()) Trace::Emit("fall");
    brush.ChangeState(CharacterState::Dead);
    SetEndAnimationLater();
  }
  // Not an else branch: a brush still dropping during that wait ends play here without sitting out
  // the delay.
  if (height < gameData_.configData->deathY) {
    brush.ChangeState(CharacterState::Dead);
    session.SetState(SessionState::END_ANIMATION);
    return;  // the level has left play
  }

  const engine::Vec3 container = session.finalPolishContainer->transform().position();
  // The z difference is signed, so a brush already past the container also finishes.
  if (session.isFinalJump && brush.GetCharacterState() == CharacterState::Running &&
      container.z - brush.transform().position().z < kFinishDistance) {
    if (Trace::enabled()) Trace::Emit("finish");
    brush.ChangeState(CharacterState::Finished);
    engine::tween::Move(brush.transform(), {container.x, -0.54f, container.z - 0.15f}, 0.1f)
        ->SetEase(engine::Ease::InQuad)
        ->OnComplete([] {
          ServiceLocator::GetService<HapticService>().DoHaptic(engine::HapticType::MediumImpact);
        });
    brush.ChangeState(CharacterState::Finished);
    session.isLevelCompleted = true;
    SetEndAnimationLater();
  }
}

}  // namespace game
