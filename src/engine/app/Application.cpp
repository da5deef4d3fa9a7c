#include "engine/app/Application.h"

namespace engine {

namespace {

struct AppState {
  ApplicationInfo info;
  std::string dataPath = ".";
  int targetFrameRate = -1;
  bool multiTouch = true;
  bool paused = false;
  bool quit = false;
  int screenWidth = 1080;
  int screenHeight = 1920;
};

AppState& State() {
  static AppState state;
  return state;
}

}  // namespace

const std::string& Application::productName() { return State().info.productName; }
const std::string& Application::identifier() { return State().info.identifier; }
const std::string& Application::version() { return State().info.version; }
const std::string& Application::persistentDataPath() { return State().dataPath; }
int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
bool Application::multiTouchEnabled() { return State().multiTouch; }
void Application::SetMultiTouchEnabled(bool enabled) { State().multiTouch = enabled; }
bool Application::isPaused() { return State().paused; }
void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }

void Application::Reset(const ApplicationInfo& info, const std::string& dataPath) {
  State() = AppState{};
  State().info = info;
  State().dataPath = dataPath;
}

void Application::SetPaused(bool paused) { State().paused = paused; }

int Screen::width() { return State().screenWidth; }
int Screen::height() { return State().screenHeight; }
void Screen::SetSize(int width, int height) {
  State().screenWidth = width;
  State().screenHeight = height;
}

}  // namespace engine
