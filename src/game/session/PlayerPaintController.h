#pragma once

#include "game/session/HitBoardCache.h"
#include "game/session/IController.h"

namespace engine {
struct RaycastHit;
}

namespace game {

struct GameData;

// The press-to-paint mode (shouldHop false): the brush travels at playerSpeed at its resting
// height; while the finger is held it is pushed down onto what lies below, paints where it
// touches a board (or a platform block), and slows to paintSpeed while touching; lifting the
// finger springs it back up and asks for the board it painted to be graded. Reaching the
// polish container ends the level as a win.
//   finger held: vy = -10, down to a floor (-0.45 single finger; -1.25 or -0.9 for hands);
//                a ray from 10 above finds the surface; touching paints;
//   finger up:   vy eases from 5 back to 10 (out-back) while rising to the resting height,
//                0 once there; a lift after touching grades the board.
class PlayerPaintController : public IController {
 public:
  explicit PlayerPaintController(GameData& gameData);
  void Execute() override;
  void Destroy() override {}

  void PaintAtPoint(const engine::RaycastHit& hit);

 private:
  GameData& gameData_;
  HitBoardCache boards_;  // the board under the brush, looked up once per collider
  int paintboardMask_;
  int platformMask_;
  bool wasPaintingLastFrame_ = false;
  float lastBottomY_ = 0;
};

}  // namespace game
