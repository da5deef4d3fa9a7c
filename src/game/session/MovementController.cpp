#include "game/session/MovementController.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/model/GameData.h"
#include "game/views/PlayerViewController.h"

namespace game {

engine::Vec3 MovementController::ApplyEdgeLimit(const engine::Vec3& v) const {
  const float half = gameData_.configData->roadWidth / 2.0f;
  return {std::clamp(v.x, -half, half), v.y, v.z};
}

void MovementController::Execute() {
  SessionData& session = *gameData_.sessionData;
  PlayerViewController& brush = *session.player;
  if (session.state() != SessionState::PLAY ||
      brush.GetCharacterState() != CharacterState::Running) {
    return;
  }
  Agent& agent = brush.agent();
  const engine::Vec3 next = agent.position + agent.velocity * engine::Time::deltaTime();
  agent.position = ApplyEdgeLimit(next);
  // The object goes to the unclamped point: past an edge it shows that frame's step, and the
  // next frame starts again from the clamped record.
  brush.transform().SetPosition(next);
  gameData_.playerData->SetLevelProgress((agent.position.z - session.startPos.z) /
                                         session.levelLength);
}

}  // namespace game
