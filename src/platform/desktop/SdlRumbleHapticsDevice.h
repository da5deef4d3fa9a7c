#pragma once

#include "engine/haptics/HapticsDevice.h"
#include "platform/desktop/RumbleDriver.h"

struct _SDL_GameController;

namespace platform {

// Vibrations on the rumble motors of the first game controller. Without a controller at
// start nothing is felt and one log line says so; a controller plugged in later is picked
// up (checked about once a second), and one that goes away is let go.
class SdlRumbleHapticsDevice final : public engine::HapticsDevice {
 public:
  SdlRumbleHapticsDevice();
  ~SdlRumbleHapticsDevice() override;
  SdlRumbleHapticsDevice(const SdlRumbleHapticsDevice&) = delete;
  SdlRumbleHapticsDevice& operator=(const SdlRumbleHapticsDevice&) = delete;

  void Play(const engine::HapticPattern& pattern) override;
  void Update(float realSeconds) override;
  void Stop() override { driver_.Stop(); }

  bool hasController() const { return controller_ != nullptr; }

 private:
  void TryOpen();
  void Rumble(float intensity, std::uint32_t holdMs);

  bool subsystem_ = false;
  _SDL_GameController* controller_ = nullptr;
  RumbleDriver driver_;
  float sinceSearchSeconds_ = 0;
};

}  // namespace platform
