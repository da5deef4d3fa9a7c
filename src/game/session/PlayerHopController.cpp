/*
 * Drives the brush in the hop mode by writing its motion record, which MovementController
 * integrates during play. In each running frame one downward ray tells apart touching a board,
 * hovering above one and being over a gap. The first gap frame after contact launches the hop,
 * with a speed worked out from the distance ahead, and raises the flag on which PerfectController
 * grades the board just left. With shouldHop off, the constructor and Execute leave the brush
 * alone.
 */
#include "game/session/PlayerHopController.h"

#include <cmath>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/ServiceLocator.h"
#include "game/model/GameData.h"
#include "game/services/HapticService.h"
#include "game/session/SessionNames.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/PlayerViewController.h"
#include "game/views/PolishViewController.h"

namespace game {

PlayerHopController::PlayerHopController(GameData& gameData)
    : gameData_(gameData), paintboardMask_(engine::LayerMask::GetMask(kPaintboardLayer)) {
  if (!gameData_.configData->shouldHop) return;
  SessionData& session = *gameData_.sessionData;
  // The course must already hold a board and the session a brush: front() on an empty list is
  // undefined.
  const engine::Vec3 start = session.paintboards.front()->GetPaintboardStartPosition();
  session.player->PlacePlayer(start + engine::Vec3{0, 0.2f, 0.1f});
}

float PlayerHopController::GetDistanceToNextBoard(const engine::Vec3& position) const {
  for (const PaintboardViewController* board : gameData_.sessionData->paintboards) {
    const float startZ = board->GetPaintboardStartPosition().z;
    if (startZ >= position.z) return startZ - position.z;
  }
  return 0.0f;
}

float PlayerHopController::GetUpVelocityForNextBoard(float d, float forwardSpeed) const {
  // d / forwardSpeed is the flight time, and rising takes 1 / 1.7072136 of it, about 0.59. With d
  // 6, speed 6 and upgravity 17.072136 the result is 10. forwardSpeed must not be zero.
  return d / forwardSpeed / 1.7072136f * gameData_.configData->upgravity;
}

void PlayerHopController::PaintAtPoint(const engine::RaycastHit& hit) {
  gameData_.sessionData->player->PaintAt(hit);
}

void PlayerHopController::Execute() {
  const ConfigData& config = *gameData_.configData;
  SessionData& session = *gameData_.sessionData;
  if (!config.shouldHop || session.state() != SessionState::PLAY) return;
  PlayerViewController& brush = *session.player;
  Agent& agent = brush.agent();
  float a = 0;

  if (brush.GetCharacterState() != CharacterState::Running) {
    // Dead or finished: held still while the level is still in play.
    agent.velocity = {0, 0, 0};
    a = 0;
  } else {
    agent.velocity.z = config.playerHopForwardSpeed;
    engine::RaycastHit hit;
    const engine::Vec3 origin = brush.transform().position() + offset_;
    if (engine::Physics::Raycast(origin, downVector_, 100.0f, paintboardMask_, hit)) {
      a = 0;
      // The ray starts 1 above the brush, so a distance of 1.05 means 0.05 above the surface and
      // counts as contact, while 1.2 does not.
      if (hit.distance - offset_.y < 0.1f) {
        agent.velocity.z = config.paintSpeed;
        if (!wasPlayerOnBoardLastFrame_) {
          brush.BendBrush(0.25f);
          ServiceLocator::GetService<HapticService>().DoHaptic(engine::HapticType::SoftImpact);
        }
        agent.position.y = hit.point.y;
        agent.velocity.y = 0;
        wasPlayerOnBoardLastFrame_ = true;
        session.lastboard = boards_.BoardOf(*hit.collider);
        PaintAtPoint(hit);
      }
    } else {
      // The gravity is chosen with the vertical speed from before a take-off.
      a = agent.velocity.y > 0 ? -config.upgravity : -config.downGravity;
      if (wasPlayerOnBoardLastFrame_) {
        ServiceLocator::GetService<HapticService>().DoHaptic(engine::HapticType::LightImpact);
        wasPlayerOnBoardLastFrame_ = false;
        const float d = GetDistanceToNextBoard(agent.position);
        float distance = 0;
        if (d != 0.0f) {
          // Aims 0.4 past the nail's start, so a gap of 5.6 is flown as 6.
          distance = d + 0.4f;
        } else {
          distance = session.finalPolishContainer->transform().position().z - agent.position.z;
          session.isFinalJump = true;
        }
        agent.velocity.y = GetUpVelocityForNextBoard(distance, std::abs(agent.velocity.z));
        brush.StraightenBrush(0.15f);
        session.checkForPerfectScore = true;
      }
    }
  }
  // On the take-off frame a is still -downGravity, because contact left the vertical speed at 0,
  // so the new hop speed is reduced by one frame of that pull at once.
  agent.velocity.y += a * engine::Time::deltaTime();
}

}  // namespace game
