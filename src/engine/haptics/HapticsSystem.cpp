/*
 * Owns the haptics device and the mute flag, and feeds the device unscaled frame time.
 */
#include "engine/haptics/HapticsSystem.h"

#include "engine/time/Time.h"

namespace engine {

HapticsDevice* HapticsSystem::SetDevice(std::unique_ptr<HapticsDevice> device) {
  device_ = std::move(device);
  return device_.get();
}

void HapticsSystem::SetMuted(bool muted) {
  muted_ = muted;
  // Unmuting sends the device nothing.
  if (muted && device_) device_->Stop();
}

void HapticsSystem::DeviceStep() {
  if (device_) device_->Update(Time::unscaledDeltaTime());
}

}  // namespace engine
