#include "game/core/GameServices.h"

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "game/core/Dbg.h"
#include "game/core/FileService.h"
#include "game/core/GameDataService.h"
#include "game/core/GameStaticsReset.h"
#include "game/core/LogColor.h"
#include "game/core/Mono.h"
#include "game/core/Persistence.h"
#include "game/core/ServiceLocator.h"
#include "game/services/HapticService.h"
#include "game/services/RandomService.h"
#include "game/views/ColorService.h"

namespace game {

void GameServices::Initialize() {
  // Made first so that whatever the start-up leaves behind is cleared with the engine.
  GameStaticsReset::Ensure();

  Dbg::Log("Game Initialization Started", LogColor::WHITE);
  Dbg::Log("App Name: " + engine::Application::productName() +
               "   Bundle ID: " + engine::Application::identifier() +
               "   App Version: " + engine::Application::version(),
           LogColor::WHITE);
  engine::Application::SetTargetFrameRate(60);
  engine::Application::SetMultiTouchEnabled(false);

  // The order carries dependencies: the audio service reads its mute flags through
  // Persistence, and the haptic service registers an update listener with Mono.
  ServiceLocator::RegisterService(std::make_unique<Persistence>());
  ServiceLocator::RegisterService(std::make_unique<Mono>());
  // FloatingText goes here.
  // AudioService goes here.
  ServiceLocator::RegisterService(std::make_unique<GameDataService>());
  ServiceLocator::RegisterService(std::make_unique<HapticService>());
  ServiceLocator::RegisterService(std::make_unique<RandomService>());
  ServiceLocator::RegisterService(std::make_unique<ColorService>());
  // CameraShakeSourceService goes here.
  ServiceLocator::RegisterService(std::make_unique<FileService>());

  ServiceLocator::Initialize();

  // Once the audio service is registered: its RegisterAudios, with no clip keys and no groups.
}

}  // namespace game
