/*
 * Connects the rumble driver to an SDL game controller. Play hands a pattern to the driver, and
 * Update first checks that the controller is still there or looks for one, then steps the driver,
 * which calls back into Rumble with each motor command. Update has to run every frame, since both
 * the pattern's timing and the search for a controller live on it.
 */
#include "platform/desktop/SdlRumbleHapticsDevice.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace platform {

namespace {
constexpr float kSearchEverySeconds = 1.0f;
}

// The driver's callback captures this, so the object must stay at one address.
SdlRumbleHapticsDevice::SdlRumbleHapticsDevice()
    : driver_([this](float intensity, std::uint32_t holdMs) { Rumble(intensity, holdMs); }) {
  subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!subsystem_) {
    engine::Log::Info(std::string("Haptics: no game controller support (") + SDL_GetError() +
                      "); vibrations do nothing");
    return;
  }
  TryOpen();
  if (controller_ == nullptr) {
    engine::Log::Info("Haptics: no game controller connected; vibrations do nothing");
  }
}

SdlRumbleHapticsDevice::~SdlRumbleHapticsDevice() {
  if (controller_ != nullptr) {
    // Stops the motors before the handle is closed; the subsystem goes last because both calls
    // need it.
    SDL_GameControllerRumble(controller_, 0, 0, 0);
    SDL_GameControllerClose(controller_);
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlRumbleHapticsDevice::TryOpen() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // A controller that fails to open is passed over and the next index tried.
    if (SDL_GameController* controller = SDL_GameControllerOpen(i)) {
      controller_ = controller;
      const char* name = SDL_GameControllerName(controller);
      engine::Log::Info(std::string("Haptics: rumble on ") + (name ? name : "a game controller"));
      return;
    }
  }
}

void SdlRumbleHapticsDevice::Play(const engine::HapticPattern& pattern) { driver_.Play(pattern); }

void SdlRumbleHapticsDevice::Update(float realSeconds) {
  if (!subsystem_) return;
  if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) == SDL_FALSE) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    engine::Log::Info("Haptics: the game controller went away");
  }
  if (controller_ == nullptr) {
    sinceSearchSeconds_ += realSeconds;
    if (sinceSearchSeconds_ >= kSearchEverySeconds) {
      sinceSearchSeconds_ = 0;
      // Lets SDL refresh its view of the devices before they are counted again.
      SDL_GameControllerUpdate();
      TryOpen();
    }
  }
  // Runs without a controller too: the pattern keeps its time while Rumble drops the commands, so
  // a controller found midway joins at the current pulse.
  driver_.Update(realSeconds);
}

void SdlRumbleHapticsDevice::Rumble(float intensity, std::uint32_t holdMs) {
  if (controller_ == nullptr) return;
  // Scales 0..1 to SDL's 16-bit range, so 0.5 becomes 32767; both motors get the same strength.
  const auto strength = static_cast<Uint16>(intensity * 65535.0f);
  SDL_GameControllerRumble(controller_, strength, strength, holdMs);
}

}  // namespace platform
