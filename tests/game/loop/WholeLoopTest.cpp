#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/business/ZelAdUnitType.h"
#include "game/business/ZelBusinessManager.h"
#include "game/menus/EndGameMenu.h"
#include "game/menus/InGameMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PauseMenu.h"
#include "game/model/GameData.h"
#include "game/views/PlayerViewController.h"
#include "sdk/mediation/MediationAgent.h"
#include "support/GameFixture.h"
#include "support/TraceRecorder.h"

namespace {

namespace fs = std::filesystem;
using game::SessionState;
using testing_support::GameFixture;
using testing_support::TraceRecorder;

// Every load fills after half a second; a shown interstitial closes itself after 3 s.
constexpr sdk::MediationTuning kReliableAds{
    .loadDelaySeconds = 0.5f, .fillRate = 1.0f, .interstitialSeconds = 3.0f};
constexpr int kFramesPerSecond = 60;

// The whole game in-process, played through its real inputs: a finger on the play area slid
// toward each nail, and taps on the menus' buttons. The data folder outlives the game so that
// the analytics log can be read once the engine has written it out.
class WholeLoopTest : public testing::Test {
 protected:
  WholeLoopTest()
      : dataDir_(fs::temp_directory_path() /
                 ("glosshop-loop-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(dataDir_);
    fs::create_directories(dataDir_);
    game_ = std::make_unique<GameFixture>(
        GameFixture::Options{.seed = 1234, .storage = nullptr, .dataPath = dataDir_.string()});
  }
  ~WholeLoopTest() override {
    game_.reset();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }

  GameFixture& game() { return *game_; }
  game::SessionData* session() { return game_->session(); }
  static game::MenuManager& menus() { return *game::MenuManager::Instance(); }
  template <typename T>
  static T& Menu() {
    return *menus().gameObject()->GetComponentInChildren<T>(true);
  }
  template <typename T>
  static bool Active() {
    return dynamic_cast<T*>(menus().GetActiveMenu()) != nullptr;
  }
  static sdk::MediationAgent& agent() { return engine::Engine::Get<sdk::MediationAgent>(); }
  static game::ZelAds& ads() { return *game::ZelBusinessManager::Instance()->ads; }
  static bool Usable(const engine::Button* button) {
    return button != nullptr && button->gameObject()->activeInHierarchy() &&
           button->IsInteractable();
  }

  // A tap on `button`, seen by the UI in the next frame.
  void Tap(const engine::Button* button) {
    ASSERT_TRUE(Usable(button));
    ASSERT_TRUE(engine::TouchInput::ClickButton(*button, 1));
    game().Frame();
  }

  // One frame with the finger held on the play area, slid toward the line of the nail ahead
  // as far as a finger goes in a frame.
  void SteerFrame() {
    float targetX = 0;
    game::SessionData* s = session();
    if (s != nullptr && s->state() == SessionState::PLAY && game().fingerDown() &&
        aim_.TargetX(game().data(), targetX)) {
      const game::ConfigData& config = *game().data().configData;
      const float width = static_cast<float>(engine::Screen::width());
      const float pixelsPerUnit = width / 2.0f / (config.roadWidth * config.sensitivity);
      const float dx =
          std::clamp((targetX - s->player->agent().position.x) * pixelsPerUnit, -60.0f, 60.0f);
      const float next = game().fingerPosition().x + dx;
      if (next < width * 0.05f || next > width * 0.95f) {
        game().TouchDown();  // out of screen: put the finger down again in the middle
      } else if (std::abs(dx) > 0.01f) {
        game().TouchMove({next, game().fingerPosition().y});
      }
    }
    game().Frame();
  }

  // Plays the level in PLAY until it leaves PLAY; false when it does not within a minute.
  bool PlayOut() {
    if (!game().fingerDown()) game().TouchDown();
    for (int i = 0; i < 60 * kFramesPerSecond; ++i) {
      SteerFrame();
      if (session() == nullptr || session()->state() != SessionState::PLAY) {
        game().TouchUp();
        game().Frame();
        return true;
      }
    }
    return false;
  }

  bool RunSeconds(float seconds, const std::function<bool()>& until) {
    return game().RunUntil(until, static_cast<int>(seconds * kFramesPerSecond));
  }

  // An interstitial loaded and the ad-free time since the start over.
  void MakeAnInterstitialReady() {
    agent().Configure(kReliableAds);
    ads().LoadAd(game::ZelAdUnitType::INTERSTITIAL);
    ASSERT_TRUE(RunSeconds(120,
                           [] {
                             return agent().IsInterstitialReady() &&
                                    engine::Time::realtimeSinceStartup() >= ads().adFreeDuration;
                           }))
        << "ad-free time " << ads().adFreeDuration;
  }

  std::vector<std::string> AnalyticsLines() {
    game_.reset();  // the engine writes the buffered events out as it goes
    std::vector<std::string> lines;
    std::ifstream in(dataDir_ / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
      if (event.is_discarded()) {
        lines.push_back("unreadable: " + line);
        continue;
      }
      lines.push_back(event.value("status", "?") + " " + event.value("stage", "?"));
    }
    return lines;
  }

  fs::path dataDir_;
  std::unique_ptr<GameFixture> game_;
  autoplay::Autoplayer aim_;  // only its aim is used; it never runs as a system here
};

TEST_F(WholeLoopTest, WinContinueThroughAnInterstitialThenPauseResumeAndGoHome) {
  TraceRecorder trace;

  // ---- Level 1: started by the first touch, won, then the end menu ----
  ASSERT_TRUE(game().RunUntilLevelReady());
  EXPECT_TRUE(Active<game::MainMenu>());
  EXPECT_EQ(session()->state(), SessionState::START);
  game().TouchDown();
  game().Frame();
  ASSERT_EQ(session()->state(), SessionState::PLAY);
  EXPECT_TRUE(Active<game::InGameMenu>());
  ASSERT_TRUE(PlayOut());
  ASSERT_EQ(session()->state(), SessionState::END_ANIMATION);
  EXPECT_TRUE(session()->isLevelCompleted);
  EXPECT_TRUE(Active<game::EndGameMenu>());

  game::EndGameMenu& end = Menu<game::EndGameMenu>();
  ASSERT_TRUE(RunSeconds(10, [&] { return Usable(end.continueButton); }));
  EXPECT_EQ(end.gameOverText->text(), "You Win!");
  const int coins = game().data().playerData->softCurrency();
  EXPECT_GT(coins, 0);
  EXPECT_EQ(end.startCount->text(), std::to_string(coins)) << "the count-up reached the total";

  // ---- Continue through an interstitial ----
  MakeAnInterstitialReady();
  Tap(end.continueButton);
  ASSERT_TRUE(agent().isShowingAd());
  EXPECT_EQ(session()->state(), SessionState::END_ANIMATION) << "the level waits for the ad";
  ASSERT_EQ(trace.Count("ad"), 1);
  EXPECT_EQ(trace.Events("ad")[0]["unit"], "INTERSTITIAL");
  EXPECT_EQ(trace.Events("ad")[0]["shown"], true);
  ASSERT_TRUE(
      RunSeconds(kReliableAds.interstitialSeconds + 1, [&] { return session() == nullptr; }));
  EXPECT_FALSE(agent().isShowingAd());
  EXPECT_EQ(game().data().playerData->Level, 2);

  // ---- The main menu and the next level ----
  ASSERT_TRUE(game().RunUntilLevelReady());
  EXPECT_TRUE(Active<game::MainMenu>());
  EXPECT_EQ(trace.Events("level_start").back()["level"], 2);
  const engine::Button* start = Menu<game::MainMenu>().startButton;
  ASSERT_TRUE(RunSeconds(2, [&] { return Usable(start); })) << "the main menu fades in";
  Tap(start);
  ASSERT_EQ(session()->state(), SessionState::PLAY);
  EXPECT_TRUE(Active<game::InGameMenu>());
  game().TouchDown();
  for (int i = 0; i < 30; ++i) SteerFrame();
  ASSERT_EQ(session()->state(), SessionState::PLAY);

  // ---- To the background: the pause menu; resume finds no advert ready ----
  game().TouchUp();
  game().platform().SendToBackground();
  game().Frame();
  game().platform().ReturnFromBackground();
  game().Frame();
  EXPECT_TRUE(session()->isPaused);
  ASSERT_TRUE(Active<game::PauseMenu>());
  const float pausedAt = session()->player->agent().position.z;
  const engine::Button* resume = Menu<game::PauseMenu>().resumeButton;
  ASSERT_TRUE(RunSeconds(1, [&] { return Usable(resume); })) << "the pause menu fades in";
  EXPECT_FLOAT_EQ(session()->player->agent().position.z, pausedAt) << "the level does not tick";
  Tap(resume);
  EXPECT_EQ(trace.Events("ad").back()["shown"], false) << "the last one was used up";
  EXPECT_FALSE(session()->isPaused);
  EXPECT_TRUE(Active<game::InGameMenu>());
  game().TouchDown();
  for (int i = 0; i < 10; ++i) SteerFrame();
  EXPECT_GT(session()->player->agent().position.z, pausedAt) << "the level ticks again";
  ASSERT_EQ(session()->state(), SessionState::PLAY);

  // ---- Paused again, home through the advert that the resume asked for ----
  game().TouchUp();
  game().platform().SendToBackground();
  game().Frame();
  game().platform().ReturnFromBackground();
  ASSERT_TRUE(RunSeconds(2, [] { return agent().IsInterstitialReady(); }));
  ASSERT_TRUE(Active<game::PauseMenu>());
  Tap(Menu<game::PauseMenu>().homeButton);
  ASSERT_TRUE(agent().isShowingAd());
  EXPECT_EQ(trace.Events("ad").back()["shown"], true);
  EXPECT_EQ(session()->state(), SessionState::PLAY) << "home waits for the ad";
  ASSERT_TRUE(
      RunSeconds(kReliableAds.interstitialSeconds + 1, [&] { return session() == nullptr; }));
  EXPECT_TRUE(Active<game::MainMenu>());
  EXPECT_EQ(trace.Events("level_end").back()["completed"], false);
  EXPECT_EQ(game().data().playerData->Level, 2) << "an abandoned level is not advanced";
  ASSERT_TRUE(game().RunUntilLevelReady());
  EXPECT_EQ(trace.Events("level_start").back()["level"], 2);
  EXPECT_EQ(trace.Count("ad"), 3);

  const std::vector<std::string> expected = {"started level_1", "completed level_1",
                                             "started level_2", "failed level_2",
                                             "started level_2"};
  EXPECT_EQ(AnalyticsLines(), expected);
}

}  // namespace
