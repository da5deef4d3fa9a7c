/*
 * Drives the brush in the press mode by writing its motion record, which MovementController
 * integrates during play. While touchDown is set, the brush is pushed toward a floor and a
 * downward ray looks for a surface to paint; otherwise it is lifted to its resting height. The
 * first lifted frame after contact raises the flag on which PerfectController grades lastboard.
 * With shouldHop on, the constructor and Execute leave the brush alone, so this class and
 * PlayerHopController never drive it together.
 */
#include "game/session/PlayerPaintController.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/ServiceLocator.h"
#include "game/model/GameData.h"
#include "game/services/HapticService.h"
#include "game/session/Easing.h"
#include "game/session/FinishController.h"
#include "game/session/SessionNames.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/PlatformViewController.h"
#include "game/views/PlayerViewController.h"
#include "game/views/PolishViewController.h"

namespace game {

PlayerPaintController::PlayerPaintController(GameData& gameData)
    : gameData_(gameData),
      paintboardMask_(engine::LayerMask::GetMask(kPaintboardLayer)),
      platformMask_(engine::LayerMask::GetMask(kPlatformBlockLayer)) {
  const ConfigData& config = *gameData_.configData;
  if (config.shouldHop) return;
  SessionData& session = *gameData_.sessionData;
  PlatformViewController& first = *session.platforms.front();
  const engine::Vec3 block = first.transform().position();
  const auto* collider = first.gameObject()->GetComponent<engine::BoxCollider>();
  const float depth = collider ? collider->bounds().size().z : 0.0f;
  // Starts the brush one full collider depth before the first block's position: a block at z 10
  // with depth 4 gives z 6. Without a box collider the depth is 0 and the brush starts at the
  // block's own z.
  session.player->PlacePlayer(
      {block.x, config.brushTilt ? 0.0f : config.playerTopYPos, block.z - depth});
}

void PlayerPaintController::PaintAtPoint(const engine::RaycastHit& hit) {
  gameData_.sessionData->player->PaintAt(hit);
}

void PlayerPaintController::Execute() {
  const ConfigData& config = *gameData_.configData;
  if (config.shouldHop) return;
  SessionData& session = *gameData_.sessionData;
  PlayerViewController& brush = *session.player;
  Agent& agent = brush.agent();

  if (brush.GetCharacterState() == CharacterState::Running) agent.velocity.z = config.playerSpeed;

  if (session.touchDown) {
    agent.velocity.y = -10.0f;
    // useSingleFinger wins over allowPlatformPainting when both are set.
    const float floor = config.useSingleFinger         ? -0.45f
                        : config.allowPlatformPainting ? -1.25f
                                                       : -0.9f;
    if (agent.position.y <= floor) {
      agent.position.y = floor;
      agent.velocity.y = 0;
    }
    // Never further down than the floor in this frame's step: at a low frame rate the push
    // would otherwise carry the brush below the death height over a gap.
    const float dt = engine::Time::deltaTime();
    // From y -0.7 with floor -0.9 and dt 0.05, the limit is -0.2 / 0.05 = -4, so the push of -10
    // becomes -4 and the step ends on the floor. A zero dt is skipped to avoid dividing by it.
    if (dt > 0) agent.velocity.y = std::max(agent.velocity.y, (floor - agent.position.y) / dt);
    if (config.brushTilt) brush.Tilt(false);
    lastBottomY_ = agent.position.y;

    engine::RaycastHit hit;
    const engine::Vec3 origin = brush.transform().position() + engine::Vec3{0, 10, 0};
    if (engine::Physics::Raycast(origin, {0, -1, 0}, 100.0f, paintboardMask_ | platformMask_,
                                 hit)) {
      // There is no lower bound, so a brush already below the surface also counts as touching and
      // is raised onto it.
      if (brush.transform().position().y - hit.point.y < 0.1f) {
        if (!wasPaintingLastFrame_) {
          wasPaintingLastFrame_ = true;
          brush.BendBrush(0.25f);
          ServiceLocator::GetService<HapticService>().DoHaptic(engine::HapticType::SoftImpact);
        }
        // These override the push and the travel speed set earlier in this call, so they must come
        // after them. A running brush gets playerSpeed again next frame, so the slowdown lasts
        // only while contact is found anew.
        agent.velocity.y = 0;
        agent.velocity.z = config.paintSpeed;
        agent.position.y = hit.point.y;
        PaintAtPoint(hit);
      }
      session.lastboard = boards_.BoardOf(*hit.collider);
    }
  } else {
    const float rest = config.brushTilt ? 0.1f : config.playerTopYPos;
    // A press that never left the resting height gives no ratio: the lift then starts at the
    // beginning of the curve.
    const float span = std::abs(lastBottomY_ - rest);
    // The share of the climb still left: with rest 0.1 and a bottom of -0.9, y -0.4 gives 0.5 / 1
    // = 0.5. It falls toward 0 as the brush nears rest.
    const float u = span > 0 ? std::abs(agent.position.y - rest) / span : 0.0f;
    agent.velocity.y = easing::OutBack(10.0f, 5.0f, u, 1.0f);
    // Must follow the easing, whose speed would otherwise keep lifting the brush past its resting
    // height.
    if (agent.position.y >= rest) agent.velocity.y = 0;
    if (config.brushTilt) brush.Tilt(true);
    if (wasPaintingLastFrame_) {
      ServiceLocator::GetService<HapticService>().DoHaptic(engine::HapticType::LightImpact);
      wasPaintingLastFrame_ = false;
      brush.StraightenBrush(0.15f);
      // PerfectController asserts that a board is set when it sees this flag, so a lift with no
      // board on record asks for no grade.
      if (session.lastboard != nullptr) session.checkForPerfectScore = true;
    }
  }

  // The end of this mode: the brush reaching the polish container while running wins (the
  // finish controller takes it from there, within the same distance).
  if (session.state() == SessionState::PLAY &&
      brush.GetCharacterState() == CharacterState::Running &&
      session.finalPolishContainer != nullptr &&
      brush.transform().position().z > session.finalPolishContainer->transform().position().z -
                                           FinishController::kFinishDistance) {
    // Checked outside both finger branches, so the brush can finish with the finger held or
    // lifted.
    session.isFinalJump = true;
  }
}

}  // namespace game
