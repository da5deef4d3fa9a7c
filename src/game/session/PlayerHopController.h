#pragma once

#include "engine/math/Math.h"
#include "game/session/HitBoardCache.h"
#include "game/session/IController.h"

namespace engine {
struct RaycastHit;
}

namespace game {

struct GameData;

// The hop mode (the default): the brush glides over a board at paintSpeed while it touches
// it, painting where it touches, and when it runs off the board it hops at
// playerHopForwardSpeed toward the next board's chosen nail; from the last board it jumps into
// the polish container. Contact is a ray from 1 above the brush straight down on the
// "Paintboard" layer; contact means less than 0.1 above the surface (or below it). No gravity
// acts while any board lies below the brush.
class PlayerHopController : public IController {
 public:
  // In the hop mode, places the brush 0.2 above and 0.1 beyond the first nail's start.
  explicit PlayerHopController(GameData& gameData);
  void Execute() override;
  void Destroy() override {}

  // From the first board (in course order) whose start lies at or ahead of `position`.z:
  // that start's z minus position.z; 0 when none lies ahead.
  float GetDistanceToNextBoard(const engine::Vec3& position) const;
  // The upward speed that carries a hop of `d` units at `forwardSpeed` to the next board.
  float GetUpVelocityForNextBoard(float d, float forwardSpeed) const;
  void PaintAtPoint(const engine::RaycastHit& hit);

 private:
  GameData& gameData_;
  HitBoardCache boards_;  // the board under the brush, looked up once per collider
  int paintboardMask_;
  engine::Vec3 offset_{0, 1, 0};
  engine::Vec3 downVector_{0, -1, 0};
  bool wasPlayerOnBoardLastFrame_ = false;
};

}  // namespace game
