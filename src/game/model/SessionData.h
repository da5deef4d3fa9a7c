#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "game/model/SessionState.h"

namespace game {

class PlayerViewController;
class LevelViewController;
class PaintboardViewController;
class PlatformViewController;
class PolishViewController;
class RoundblockViewController;
class StarboardViewController;
class StarViewController;

// The state of the level being played. A new record is made when a level's pipeline is set up
// and dropped when it is torn down. The view pointers are to pooled scene components, which
// live for the whole run; the record does not own them.
class SessionData {
 public:
  SessionData() = default;

  SessionState state() const { return state_; }
  // Stores the state and publishes STATE_CHANGED {"state": s}, also when the state does not
  // change. The handlers of the new state run inside this call.
  void SetState(SessionState value);

  bool isPlayable = false;
  bool isLevelCompleted = false;
  bool isSessionOver = false;
  bool isPaused = false;
  bool touchDown = false;                    // a finger is down
  engine::Vec2 inputStartPos{-5000, -5000};  // screen pixels where the finger went down
  engine::Vec2 inputLastPos{-5000, -5000};   // the finger's last screen position, pixels
  int score = 0;

  PlayerViewController* player = nullptr;
  LevelViewController* level = nullptr;
  std::vector<PaintboardViewController*> paintboards;  // in course order
  std::vector<PlatformViewController*> platforms;      // one per board
  PolishViewController* finalPolishContainer = nullptr;
  RoundblockViewController* roundBlock = nullptr;    // the end block
  std::vector<StarboardViewController*> starboards;  // bottom to top
  std::vector<StarViewController*> stars;            // one per perfect nail

  float levelLength = 0;  // world units
  engine::Vec3 startPos{0, 0, 0};
  bool isFinalJump = false;                       // the jump from the last board is under way
  PaintboardViewController* lastboard = nullptr;  // the board last painted on
  bool checkForPerfectScore = false;              // a board has been left and awaits grading
  engine::Color nailColor{1, 0, 0, 1};

 private:
  SessionState state_ = SessionState::START;
};

}  // namespace game
