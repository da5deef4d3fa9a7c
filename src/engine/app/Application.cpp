/*
 * Forwards the static calls of Application and Screen to one shared ApplicationState, which State
 * looks up afresh on every call, so the answers follow the engine that exists at that moment.
 */
#include "engine/app/Application.h"

#include "engine/app/Engine.h"

namespace engine {

ApplicationState& Application::State() {
  // The reference points into the engine, so it must not be kept beyond that engine's life.
  if (Engine* engine = Engine::TryCurrent()) return engine->app_;
  // Without an engine (a free-standing test of a component) the application's state is this.
  static ApplicationState detached;
  return detached;
}

const std::string& Application::productName() { return State().info.productName; }
const std::string& Application::identifier() { return State().info.identifier; }
const std::string& Application::version() { return State().info.version; }
const std::string& Application::persistentDataPath() { return State().dataPath; }
int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
bool Application::multiTouchEnabled() { return State().multiTouch; }
void Application::SetMultiTouchEnabled(bool enabled) { State().multiTouch = enabled; }
bool Application::isPaused() { return State().paused; }
// Only raises a flag; Engine::Frame does not check it, so the current frame runs to its end.
void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }

// Engine::Frame calls this before it broadcasts the notice, so components handling it already read
// the new value.
void Application::SetPaused(bool paused) { State().paused = paused; }

int Screen::width() { return Application::State().screenWidth; }
int Screen::height() { return Application::State().screenHeight; }
void Screen::SetSize(int width, int height) {
  Application::State().screenWidth = width;
  Application::State().screenHeight = height;
}

}  // namespace engine
