#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/math/Math.h"
#include "engine/prefs/Prefs.h"
#include "game/model/GameData.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/GameEngine.h"

namespace game {
class Main;
}

namespace testing_support {

// The whole game, headless: an engine with memory preferences and a fixed seed, the game's
// resources, and the scene that exists at start (scene root, cameras, menus, business
// manager). Nothing runs until the first frame, so a test can change the tuning record or
// the player's level first; the first frame builds level 1 (or the level set).
class GameFixture {
 public:
  struct Options {
    std::uint32_t seed = 1234;
    // Share it between two fixtures to restart the game on the same device.
    std::shared_ptr<engine::PrefsEntries> storage;
    std::string dataPath;  // empty: a fresh temporary folder
  };

  GameFixture();
  explicit GameFixture(Options options);
  ~GameFixture();
  GameFixture(const GameFixture&) = delete;
  GameFixture& operator=(const GameFixture&) = delete;

  engine::Engine& engine() { return *engine_; }
  platform::HeadlessPlatform& platform() { return *platform_; }
  game::Main& root();
  game::GameData& data();
  game::SessionData* session();  // nullptr between levels
  const std::shared_ptr<engine::PrefsEntries>& storage() const { return storage_; }
  const std::string& dataPath() const { return dataPath_; }

  void Frames(int n);
  void Frame() { Frames(1); }
  // Frames until `done` holds after a frame, at most `maxFrames`; true if it came to hold.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  bool RunUntilState(game::SessionState state, int maxFrames = 6000);
  // Runs until a level pipeline exists in START (the first one is built at the first frame).
  bool RunUntilLevelReady(int maxFrames = 10);

  // Pointer 0 on the screen, in pixels (origin bottom-left), away from every button. A finger
  // still down is lifted first.
  void TouchDown(engine::Vec2 at = kPlayArea);
  bool fingerDown() const { return fingerDown_; }
  void TouchMove(engine::Vec2 to);
  void TouchUp();
  engine::Vec2 fingerPosition() const { return finger_; }
  static constexpr engine::Vec2 kPlayArea{540, 700};

 private:
  std::unique_ptr<testing_support::GameEngine> engine_;
  std::unique_ptr<platform::HeadlessPlatform> platform_;
  std::shared_ptr<engine::PrefsEntries> storage_;
  std::string dataPath_;
  bool ownsDataPath_ = false;
  engine::Vec2 finger_ = kPlayArea;
  bool fingerDown_ = false;
};

}  // namespace testing_support
