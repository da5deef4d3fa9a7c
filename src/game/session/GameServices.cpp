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
#include "game/services/AudioService.h"
#include "game/services/CameraShakeSourceService.h"
#include "game/services/FloatingText.h"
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
  ServiceLocator::RegisterService(std::make_unique<FloatingText>());
  AudioService& audio = ServiceLocator::RegisterService(std::make_unique<AudioService>());
  ServiceLocator::RegisterService(std::make_unique<GameDataService>());
  ServiceLocator::RegisterService(std::make_unique<HapticService>());
  ServiceLocator::RegisterService(std::make_unique<RandomService>());
  ServiceLocator::RegisterService(std::make_unique<ColorService>());
  ServiceLocator::RegisterService(std::make_unique<CameraShakeSourceService>());
  ServiceLocator::RegisterService(std::make_unique<FileService>());

  ServiceLocator::Initialize();

  // The game ships no sounds: no clip keys and no groups.
  audio.RegisterAudios({}, AudioService::AudioGroups{});
}

}  // namespace game
