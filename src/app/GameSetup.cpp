#include "app/GameSetup.h"

#include <cstdio>

#include "autoplay/Autoplayer.h"
#include "content/ContentResources.h"
#include "content/Scene.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/systems/EngineSystems.h"
#include "game/core/GameSystems.h"
#include "game/core/SceneRoot.h"
#include "game/core/ServiceLocator.h"
#include "game/model/GameData.h"
#include "game/services/RandomService.h"

namespace app {

namespace {

// Asks the main loop to end once the scripted player has played its levels.
class QuitWhenPlayed : public engine::EngineSystem {
 public:
  static constexpr engine::SystemSlot kSlot = engine::SystemSlot::QuitCheck;

  void LateStep() override {
    auto* player = engine::Engine::Find<autoplay::Autoplayer>();
    if (player != nullptr && player->done()) engine::Application::Quit();
  }
};

}  // namespace

void RegisterSystems(engine::Engine& engine, const Options& options) {
  engine::RegisterEngineSystems(engine);
  game::RegisterGameSystems(engine);
  // The scripted player takes part only in the runs it plays, and so does the check that asks
  // the main loop to end once it has played its levels.
  if (options.autoplay) {
    engine.Register<autoplay::Autoplayer>();
    engine.Register<QuitWhenPlayed>();
  }
  // Not here: platform/gl's renderer cache (see GameSetup.h).
}

void SetUpGame(engine::Engine& engine, const Options& options, bool hadSave) {
  content::RegisterResources();
  content::BuildScene();
  game::GameData& data = *game::SceneRoot::gameData();
  if (options.seed) {
    game::ServiceLocator::GetService<game::RandomService>().ChangeSeed(
        static_cast<int>(*options.seed));
  }
  if (options.level) {
    // A new player: no save, or one that could not be read (it is kept aside) and so
    // started a player who has earned nothing yet.
    const game::PlayerData& player = *data.playerData;
    const bool freshPlayer = !hadSave || (player.Level == 1 && player.softCurrency() == 0 &&
                                          player.hardCurrency == 0 && player.highScore == 0);
    if (freshPlayer) {
      data.playerData->SetLevel(*options.level);
    } else {
      std::fprintf(stderr,
                   "glosshop: --level %d is for a new player; this data folder already has a "
                   "save game at level %d, which is kept\n",
                   *options.level, data.playerData->Level);
    }
  }
  data.configData->useSingleFinger = !options.hands;
  data.configData->shouldHop = !options.pressMode;
  if (options.autoplay) {
    engine.Get<autoplay::Autoplayer>().Configure(
        {.aimOffset = options.aimOffset,
         .levels = options.levels > 0 ? options.levels : 0,
         .steering = options.steerEarly ? autoplay::Autoplayer::Steering::Early
                                        : autoplay::Autoplayer::Steering::Late});
  }
}

}  // namespace app
