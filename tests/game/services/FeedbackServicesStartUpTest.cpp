/*
 * Starts the game's services while capturing the log, and checks from the captured lines that five
 * of them initialise in a fixed order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameServices.h"
#include "game/core/ServiceLocator.h"
#include "game/services/CameraShakeSourceService.h"
#include "support/GameEngine.h"
#include "support/LoggableScope.h"

namespace {

TEST(FeedbackServicesStartUpTest, FloatingTextAndAudioStartBetweenMonoAndTheGameData) {
  testing_support::GameEngine engine;
  engine::LogCapture capture;
  {
    testing_support::LoggableScope loggable;
    game::GameServices::Initialize();
  }

  std::vector<std::string> startUps;
  // Other start-up messages may stand between these lines, so only the initialisation lines are
  // kept, in the order they were logged.
  for (const std::string& line : capture.lines()) {
    if (line.find("Initialization of") != std::string::npos) startUps.push_back(line);
  }
  const std::vector<std::string> expected = {
      "<color=#FFFFFF>[Persistence] : Initialization of Persistence Service</color>",
      "<color=#FFFFFF>[Mono] : Initialization of Mono Service</color>",
      "<color=#FFFFFF>[FloatingText] : Initialization of Floating Text Service</color>",
      "<color=#FFFFFF>[AudioService] : Initialization of Audio Service</color>",
      "<color=#FFFFFF>[GameDataService] : Initialization of Game Data Service</color>",
  };
  EXPECT_EQ(startUps, expected);
  // The camera shake service has no line among the five expected ones, so its presence is asked of
  // the locator instead.
  EXPECT_TRUE(game::ServiceLocator::HasService<game::CameraShakeSourceService>());
}

}  // namespace
