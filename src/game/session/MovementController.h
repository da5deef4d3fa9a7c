#pragma once

#include "engine/math/Math.h"
#include "game/session/IController.h"

namespace game {

struct GameData;

// Integrates the brush's motion record once a frame during play while the brush runs, keeps
// the record within the road's width, moves the brush object to the unclamped position, and
// publishes the level progress (distance along z over the course length, not limited to 1).
class MovementController : public IController {
 public:
  explicit MovementController(GameData& gameData) : gameData_(gameData) {}
  void Execute() override;
  void Destroy() override {}

  // x clamped into [-roadWidth/2, roadWidth/2]; y and z unchanged.
  engine::Vec3 ApplyEdgeLimit(const engine::Vec3& v) const;

 private:
  GameData& gameData_;
};

}  // namespace game
