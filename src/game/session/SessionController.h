#pragma once

#include <memory>
#include <vector>

#include "game/core/EventPayload.h"
#include "game/session/IController.h"

namespace game {

struct GameData;
class SessionData;

// One level: a new SessionData and the ten controllers of its pipeline, built in this order,
// each relying on what the ones before it made:
//   SessionStateController, LevelController, SimpleCameraFollowController,
//   SlideInputController, CourseBuilderController, PlayerHopController,
//   PlayerPaintController, MovementController, PerfectController, FinishController.
// Ticked once a frame through the frame driver, controllers in that order; paused while the
// application is in the background during play.
class SessionController : public IController {
 public:
  explicit SessionController(GameData& gameData);
  ~SessionController() override;

  void Execute() override;
  // In this order: stop ticking, reset every view under the scene root (objects go back to the
  // pool), destroy the controllers, drop the pause and resume subscriptions, and leave no
  // SessionData in the record.
  void Destroy() override;

  // The frame driver's pause listener: pauses the level when the application goes to the
  // background during play.
  void Pause(bool isPaused);
  // Stops ticking and presents the pause menu.
  void PauseGame();
  // RESUME_BUTTON_CLICK {"pause": bool}.
  void OnResumeButtonClick(const EventPayload& payload);

  const std::vector<std::unique_ptr<IController>>& controllers() const { return controllers_; }

 private:
  void Initialize();
  void TraceLevelStart() const;

  GameData& gameData_;
  std::vector<std::unique_ptr<IController>> controllers_;
  // The level's record after teardown: kept alive until this pipeline is freed, so code still
  // running inside the teardown (a state change's handlers) never reads freed memory.
  std::unique_ptr<SessionData> finished_;
  bool destroyed_ = false;
};

}  // namespace game
