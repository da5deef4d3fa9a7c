/*
 * Translates touch callbacks into session state and the brush's sideways velocity, with no work in
 * Execute. The first touch starts play, later updates set the velocity from the finger's movement,
 * and lifting the finger clears it. The handlers are bound to this object, so Destroy must remove
 * them before it is freed.
 */
#include "game/session/SlideInputController.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/input/TouchInput.h"
#include "engine/time/Time.h"
#include "game/core/Dbg.h"
#include "game/core/LogColor.h"
#include "game/model/GameData.h"
#include "game/views/PlayerViewController.h"

namespace game {

namespace {
using Handler = engine::TouchInput::Handler;
engine::TouchInput& Touch() { return engine::Engine::Get<engine::TouchInput>(); }
}  // namespace

SlideInputController::SlideInputController(GameData& gameData)
    : gameData_(gameData), screenWidth_(static_cast<float>(engine::Screen::width())) {
  engine::TouchInput& touch = Touch();
  touch.AddFingerDown(Handler::Bind<&SlideInputController::OnFingerDown>(this));
  touch.AddFingerUpdate(Handler::Bind<&SlideInputController::OnFingerSet>(this));
  touch.AddFingerUp(Handler::Bind<&SlideInputController::OnFingerUp>(this));
  Dbg::Log("Initialize InputController ", LogColor::DEEP_SKY_BLUE);
}

void SlideInputController::Destroy() {
  engine::TouchInput& touch = Touch();
  touch.RemoveFingerDown(Handler::Bind<&SlideInputController::OnFingerDown>(this));
  touch.RemoveFingerUpdate(Handler::Bind<&SlideInputController::OnFingerSet>(this));
  touch.RemoveFingerUp(Handler::Bind<&SlideInputController::OnFingerUp>(this));
}

void SlideInputController::OnFingerDown(const engine::Finger& finger) {
  SessionData& session = *gameData_.sessionData;
  // The state machine handles PLAY inside this assignment, so the same touch is recorded.
  if (session.state() == SessionState::START) session.SetState(SessionState::PLAY);
  // isPlayable is set when the state machine handles PLAY; until then touches leave the input
  // record alone.
  if (!session.isPlayable) return;
  session.inputStartPos = finger.screenPosition;
  session.inputLastPos = finger.screenPosition;
  session.touchDown = true;
}

void SlideInputController::OnFingerSet(const engine::Finger& finger) {
  SessionData& session = *gameData_.sessionData;
  if (!session.isPlayable) return;
  if (session.inputLastPos.x > -4000.0f) {
    const float dx = std::clamp(finger.screenDelta.x, -screenWidth_, screenWidth_);
    const float dt = engine::Time::deltaTime();
    const ConfigData& config = *gameData_.configData;
    // A frame with zero delta time would divide by zero, so the previous velocity stays.
    if (dt > 0) {
      // Dividing by dt turns a distance into a speed. With a 1000 pixel screen, roadWidth 4,
      // sensitivity 1, dx 50 and dt 0.02, this is 4 * (50 / 500) / 0.02 = 20 units per second, or
      // 0.4 units in that frame.
      session.player->agent().velocity.x =
          config.roadWidth * (dx / (screenWidth_ / 2.0f)) * config.sensitivity / dt;
    }
  }
  session.inputLastPos = finger.screenPosition;
}

void SlideInputController::OnFingerUp(const engine::Finger&) {
  SessionData& session = *gameData_.sessionData;
  if (!session.isPlayable) return;
  // Without this the velocity of the last update would remain after the finger has gone.
  session.player->agent().velocity.x = 0;
  session.touchDown = false;
}

}  // namespace game
