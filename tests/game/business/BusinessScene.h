#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/business/ZelAdSettings.h"
#include "game/business/ZelAdsManager.h"
#include "game/business/ZelAnalyticsManager.h"
#include "game/business/ZelBusinessManager.h"
#include "sdk/mediation/MediationAgent.h"
#include "support/GameEngine.h"
#include "support/TestAdSettings.h"

namespace businesstest {

inline constexpr float kFrame = 1 / 16.0f;

inline int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

using testing_support::TestAdSettings;

// Every callback an ad request got, in order ("true", "false").
struct AdResults {
  std::vector<std::string> results;

  game::ZelAds::AdCallback Callback() {
    return [this](bool shown) { results.push_back(shown ? "true" : "false"); };
  }
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(results);
    return taken;
  }
};

// A data folder of its own, preferences in memory that survive a restart of the engine (a
// second launch), a real-time clock the test moves, and the mediation stand-in headless.
class BusinessScene : public testing::Test {
 protected:
  BusinessScene()
      : dir_(std::filesystem::temp_directory_path() /
             ("glosshop-business-" + std::to_string(::getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Launch();
  }
  ~BusinessScene() override {
    engine_.reset();
    sdk::MediationAgent::SetHeadless(false);
    sdk::MediationAgent::SetAdsDisabled(false);
    std::filesystem::remove_all(dir_);
  }

  // Starts the application (again): a new engine over the same preferences and data folder,
  // at real time 0. The mediation switches are set before each engine, as the application
  // sets them: the engine that goes puts them back.
  void Launch() {
    engine_.reset();
    sdk::MediationAgent::SetHeadless(true);
    sdk::MediationAgent::SetAdsDisabled(false);
    realNow_ = 0;
    engine::EngineOptions options;
    options.dataPath = dir_.string();
    options.prefsBackend = std::make_unique<engine::MemoryPrefsBackend>(prefs_);
    options.realClock = [this] { return realNow_; };
    engine_ = std::make_unique<testing_support::GameEngine>(std::move(options));
  }
  void RegisterSettings(const game::ZelAdSettings& settings = TestAdSettings()) {
    engine::Resources::RegisterAsset("ZelAdSettings",
                                     std::make_shared<game::ZelAdSettings>(settings));
  }
  // The facade with its two child managers, brought to life; `setUp` may change the managers
  // first.
  game::ZelBusinessManager* AddFacade(
      game::Analyticsprovider provider = game::Analyticsprovider::Tallis,
      std::function<void(game::ZelAnalyticsManager&, game::ZelAdsManager&)> setUp = nullptr) {
    std::unique_ptr<engine::GameObject> root =
        engine::GameObject::MakeDetached("ZelBusinessManager");
    auto* facade = root->AddComponent<game::ZelBusinessManager>();
    auto* analytics =
        root->CreateChild("ZelAnalyticsManager")->AddComponent<game::ZelAnalyticsManager>();
    analytics->analyticsprovider = provider;
    auto* ads = root->CreateChild("ZelAdsManager")->AddComponent<game::ZelAdsManager>();
    if (setUp) setUp(*analytics, *ads);
    engine_->scene().Adopt(std::move(root));
    return facade;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      realNow_ += kFrame;
      engine_->Frame(kFrame);
    }
  }
  void Seconds(float seconds) { Frames(FramesFor(seconds)); }
  // Moves the real clock to `seconds` since the launch, with one frame to show it.
  void RealTimeTo(double seconds) {
    realNow_ = seconds - kFrame;
    Frames(1);
  }
  static sdk::MediationAgent& agent() { return engine::Engine::Get<sdk::MediationAgent>(); }
  static game::ZelAds& ads() { return *game::ZelBusinessManager::Instance()->ads; }
  std::vector<std::string> AnalyticsLines() const {
    std::vector<std::string> lines;
    std::ifstream in(dir_ / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  engine::Engine& engine() { return *engine_; }
  const std::filesystem::path& dataFolder() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::shared_ptr<engine::PrefsEntries> prefs_ = std::make_shared<engine::PrefsEntries>();
  double realNow_ = 0;
  std::unique_ptr<testing_support::GameEngine> engine_;
};

}  // namespace businesstest
