/*
 * Reports level starts and ends through the facade's analytics adapter and checks what lands in
 * analytics.jsonl in the test's data folder. The path is a report, then a pause that writes the
 * events out, then Written, which parses the file line by line. A test that reads the file earlier
 * may not see its events yet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "BusinessScene.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/business/ZelAnalytics.h"
#include "game/business/ZelAnalyticsManager.h"
#include "sdk/analytics/Tallis.h"

namespace {

using businesstest::BusinessScene;
using game::Analyticsprovider;

class ZelAnalyticsManagerTest : public BusinessScene {
 protected:
  ZelAnalyticsManagerTest() { RegisterSettings(); }
  static game::ZelAnalytics& analytics() {
    return *game::ZelBusinessManager::Instance()->analytics;
  }
  // The application goes to the background, which writes the analytics out.
  void GoToTheBackground() {
    engine().PostPause(true);
    // The pause is only posted above, so a frame runs before the caller looks at the file.
    Frames(1);
  }
  // "status stage" of every line written.
  std::vector<std::string> Written() const {
    std::vector<std::string> events;
    for (const std::string& line : AnalyticsLines()) {
      // Parsing throws on malformed text, so a half-written line fails the test instead of being
      // skipped. A line with status "failed" and stage "level_4" becomes "failed level_4".
      const nlohmann::json json = nlohmann::json::parse(line);
      EXPECT_EQ(json["category"], "Levels");
      events.push_back(json["status"].get<std::string>() + " " + json["stage"].get<std::string>());
    }
    return events;
  }
};

TEST_F(ZelAnalyticsManagerTest, TallisRecordsLevelStartsWinsAndAbandonsWithTheirStage) {
  AddFacade(Analyticsprovider::Tallis);
  // Level 4 abandoned from the pause menu, played again and won; then level 5 starts.
  analytics().OnGameStart(4);
  // The first argument picks the status: false is written as "failed", true as "completed".
  analytics().OnGameEnd(false, 4, "0");
  analytics().OnGameStart(4);
  analytics().OnGameEnd(true, 4, "0");
  analytics().OnGameStart(5);
  GoToTheBackground();
  EXPECT_EQ(Written(),
            (std::vector<std::string>{"started level_4", "failed level_4", "started level_4",
                                      "completed level_4", "started level_5"}));
  EXPECT_EQ(engine::Engine::Get<sdk::Tallis>().filePath(),
            (dataFolder() / "analytics.jsonl").string());
}

TEST_F(ZelAnalyticsManagerTest, CorvelAndVantorSendNothing) {
  for (Analyticsprovider provider : {Analyticsprovider::Corvel, Analyticsprovider::Vantor}) {
    SCOPED_TRACE(static_cast<int>(provider));
    Launch();
    // The fixture's constructor registered the settings before this Launch replaced the engine, so
    // each round registers them again.
    RegisterSettings();
    AddFacade(provider);
    ASSERT_NE(game::ZelBusinessManager::Instance()->analytics, nullptr);
    analytics().OnGameStart(4);
    analytics().OnGameEnd(true, 4, "0");
    GoToTheBackground();
    EXPECT_FALSE(engine::Engine::Get<sdk::Tallis>().isInitialized())
        << "the Tallis SDK was never started";
    Launch();  // and nothing is written on the way out either
    // Both rounds share one data folder, so a file written in the first would still be found in
    // the second.
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "analytics.jsonl"));
  }
}

TEST_F(ZelAnalyticsManagerTest, AnUnknownProviderLeavesAnalyticsUnset) {
  engine::LogCapture log;
  // An enum value without a name stands for a provider the manager has no adapter for. The facade
  // still comes up, with a null adapter.
  AddFacade(static_cast<Analyticsprovider>(9));
  EXPECT_EQ(game::ZelBusinessManager::Instance()->analytics, nullptr);
  EXPECT_TRUE(log.Contains("unknown analytics provider 9"));
}

}  // namespace
