#pragma once

#include <string>

namespace engine {

// What the application is and the switches the game sets on it.
struct ApplicationInfo {
  std::string productName = "Gloss Hop";
  std::string identifier = "com.glosshop.game";
  std::string version = "0.0.0";
};

// What Application and Screen report; the current engine holds it (Engine::app_), so a new
// engine starts with a fresh one.
struct ApplicationState {
  ApplicationInfo info;
  std::string dataPath = ".";
  int targetFrameRate = -1;
  bool multiTouch = true;
  bool paused = false;
  bool quit = false;
  int screenWidth = 1080;
  int screenHeight = 1920;
};

// The running application: its identity, the data folder, the frame rate and multi-touch
// switches that the game sets, and whether it is in the background.
class Application {
 public:
  static const std::string& productName();
  static const std::string& identifier();
  static const std::string& version();
  // The folder that holds the preferences, the analytics log and the game log.
  static const std::string& persistentDataPath();

  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  // True between a pause notice (going to the background) and the notice of coming back.
  static bool isPaused();

  // Asks the platform to end the main loop after the current frame.
  static void Quit();
  static bool quitRequested();

  // The current engine's application state.
  static ApplicationState& State();

  // ---- Set by the engine ----
  static void SetPaused(bool paused);
};

// The size of the screen (window or device) in pixels. Screen positions have their origin at
// the bottom-left corner with y up.
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace engine
