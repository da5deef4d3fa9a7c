#pragma once

#include "game/core/EventPayload.h"
#include "game/session/IController.h"

namespace game {

struct GameData;

// The reactions to the level's state changes: reports the level's start and end to analytics,
// lets the brush run on PLAY, plays the end animation on END_ANIMATION (stars fly to the
// finish boards, the camera climbs, the reward is paid), and on END advances the level,
// tears the pipeline down and, three frames later, starts the next one.
class SessionStateController : public IController {
 public:
  // Subscribes first, then sets START: it handles its own START inside its constructor.
  explicit SessionStateController(GameData& gameData);

  void Execute() override {}
  void Destroy() override;

  void OnStateChanged(const EventPayload& payload);
  // HOME_BUTTON_CLICK: ends the level, whatever the state.
  void OnHomeButtonClick(const EventPayload& payload);

  static constexpr float kStarFlightSeconds = 1.0f;
  static constexpr float kStarStaggerSeconds = 0.25f;

 private:
  void Start();
  void Play();
  void END_ANIMATION();
  void End();

  GameData& gameData_;
};

}  // namespace game
