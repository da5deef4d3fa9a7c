/*
 * Builds the headless game for a test, then drives it by frames and injected touches. Construction
 * goes from engine to platform to scene, with one seed used throughout. The run helpers all
 * advance through the platform, and the touch methods share a finger position and a down flag.
 */
#include "support/GameFixture.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "content/ContentResources.h"
#include "content/Scene.h"
#include "engine/input/TouchInput.h"
#include "game/core/SceneRoot.h"
#include "game/core/ServiceLocator.h"
#include "game/services/RandomService.h"
#include "game/session/Main.h"
#include "sdk/mediation/MediationAgent.h"
#include "support/GameEngine.h"
#include "support/MemoryPrefs.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {
// Process id and counter keep folders apart between and within processes: process 4711 gets
// "glosshop-test-4711-0", then "glosshop-test-4711-1".
std::string FreshFolder() {
  static std::atomic<int> counter{0};
  const fs::path dir = fs::temp_directory_path() / ("glosshop-test-" + std::to_string(::getpid()) +
                                                    "-" + std::to_string(counter++));
  // A past process may have had the same id, so leftovers are cleared first.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}
}  // namespace

GameFixture::GameFixture() : GameFixture(Options{}) {}

GameFixture::GameFixture(Options options)
    : storage_(options.storage ? options.storage : std::make_shared<engine::PrefsEntries>()) {
  if (options.dataPath.empty()) {
    dataPath_ = FreshFolder();
    ownsDataPath_ = true;
  } else {
    dataPath_ = options.dataPath;
  }
  engine::EngineOptions engineOptions = MemoryPrefsOptions(storage_);
  engineOptions.dataPath = dataPath_;
  engineOptions.seed = options.seed;
  engine_ = std::make_unique<testing_support::GameEngine>(std::move(engineOptions));
  platform_ = std::make_unique<platform::HeadlessPlatform>(*engine_);
  // No window: a shown advert closes by itself after its duration.
  sdk::MediationAgent::SetHeadless(true);
  sdk::MediationAgent::SetAdsDisabled(false);
  sdk::MediationAgent::SetSeed(options.seed);
  content::RegisterResources();
  content::BuildScene();
  game::ServiceLocator::GetService<game::RandomService>().ChangeSeed(
      static_cast<int>(options.seed));
}

GameFixture::~GameFixture() {
  // Members would otherwise be destroyed only after this body. The resets end the platform before
  // the engine it refers to, and both before the folder goes.
  platform_.reset();
  engine_.reset();
  if (ownsDataPath_) {
    std::error_code ec;
    // With an error code a failed removal does not throw out of the destructor. A folder passed in
    // by the test is kept.
    fs::remove_all(dataPath_, ec);
  }
}

game::Main& GameFixture::root() { return *game::Main::Instance(); }
game::GameData& GameFixture::data() { return *game::SceneRoot::gameData(); }
game::SessionData* GameFixture::session() { return data().sessionData.get(); }

void GameFixture::Frames(int n) { platform_->RunFrames(n); }

bool GameFixture::RunUntil(const std::function<bool()>& done, int maxFrames) {
  // A condition that already holds costs no frame.
  if (done()) return true;
  return platform_->RunUntil(done, maxFrames);
}

bool GameFixture::RunUntilState(game::SessionState state, int maxFrames) {
  // The session is looked up at each check, since it is null between levels.
  return RunUntil([&] { return session() != nullptr && session()->state() == state; }, maxFrames);
}

bool GameFixture::RunUntilLevelReady(int maxFrames) {
  return RunUntilState(game::SessionState::START, maxFrames);
}

void GameFixture::TouchDown(engine::Vec2 at) {
  if (fingerDown_) {
    TouchUp();
    // Gives the lift a frame of its own before the new press.
    Frame();
  }
  finger_ = at;
  fingerDown_ = true;
  engine::TouchInput::InjectDown(0, at);
}

void GameFixture::TouchMove(engine::Vec2 to) {
  finger_ = to;
  engine::TouchInput::InjectMove(0, to);
}

void GameFixture::TouchUp() {
  // Without a finger down nothing is injected, so a second lift is harmless.
  if (!fingerDown_) return;
  fingerDown_ = false;
  engine::TouchInput::InjectUp(0, finger_);
}

}  // namespace testing_support
