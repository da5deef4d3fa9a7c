#pragma once

#include <memory>

#include "engine/app/EngineSystem.h"
#include "engine/haptics/HapticsDevice.h"

namespace engine {

// Holds the current haptics device for as long as the engine lives, and gives it the real
// seconds of every frame. Reached through Haptics.
class HapticsSystem final : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Haptics;

  // nullptr when no device is set. Valid until the next SetDevice or the end of the engine.
  HapticsDevice* device() const { return device_.get(); }
  // Takes over `device` (nullptr: none); the previous one is destroyed.
  HapticsDevice* SetDevice(std::unique_ptr<HapticsDevice> device);

  // While muted, Haptics hands no pattern to the device; muting stops what it plays.
  bool muted() const { return muted_; }
  void SetMuted(bool muted);

  // Step 3, after the clock advances: the device steps through its pattern in real time.
  void DeviceStep() override;

 private:
  std::unique_ptr<HapticsDevice> device_;
  bool muted_ = false;
};

}  // namespace engine
