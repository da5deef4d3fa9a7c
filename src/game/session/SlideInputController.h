#pragma once

#include "game/session/IController.h"

namespace engine {
struct Finger;
}

namespace game {

struct GameData;

// Turns the finger into input. Frame by frame:
//   finger down    in START: state PLAY (the state machine lets the brush run at once); then,
//                  when playable, the touch is recorded (start and last position, touchDown);
//   finger update  every frame while down: the screen delta in x, clamped to one screen
//                  width, becomes the brush's sideways velocity
//                  roadWidth * (dx / (screenWidth / 2)) * sensitivity / dt, so a slide over
//                  half the screen moves the brush roadWidth * sensitivity units; a resting
//                  finger (delta 0) stops the sideways motion;
//   finger up      sideways velocity 0, touchDown false.
class SlideInputController : public IController {
 public:
  explicit SlideInputController(GameData& gameData);
  void Execute() override {}
  void Destroy() override;

  void OnFingerDown(const engine::Finger& finger);
  void OnFingerSet(const engine::Finger& finger);
  void OnFingerUp(const engine::Finger& finger);

 private:
  GameData& gameData_;
  float screenWidth_;
};

}  // namespace game
