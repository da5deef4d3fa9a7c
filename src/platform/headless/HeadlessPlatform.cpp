/*
 * Advances the engine by fixed steps with no clock or waiting, checking for a quit request before
 * each frame of a run.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "engine/app/Application.h"
#include "engine/app/Engine.h"

namespace platform {

void HeadlessPlatform::Step() {
  engine_.Frame(kFrameTime);
  ++frames_;
}

void HeadlessPlatform::RunFrames(int frames) {
  for (int i = 0; i < frames && !engine::Application::quitRequested(); ++i) Step();
}

bool HeadlessPlatform::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames && !engine::Application::quitRequested(); ++i) {
    Step();
    // Tested before the next quit check, so a frame that both finishes and asks to quit counts as
    // success.
    if (done()) return true;
  }
  return false;
}

void HeadlessPlatform::SendToBackground() { engine_.PostPause(true); }
void HeadlessPlatform::ReturnFromBackground() { engine_.PostPause(false); }

}  // namespace platform
