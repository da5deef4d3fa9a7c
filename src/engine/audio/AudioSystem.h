#pragma once

#include <memory>

#include "engine/app/EngineSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

// The engine's sound: the mixer that every enabled AudioSource joins, and the device that
// pulls it. At each frame, right after the clock advances, the device is given the frame's
// unscaled (real) seconds, so voices move on whatever the game's time scale. Until a platform
// sets another device, the null device keeps time without making a sound.
class AudioSystem final : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Audio;

  AudioSystem();
  ~AudioSystem() override;

  AudioMixer& mixer() { return mixer_; }
  // Valid until the next SetDevice or the end of the engine.
  AudioDevice& device() { return *device_; }
  // Takes over `device` (nullptr: back to the null device); the previous one is destroyed.
  // Returns the device now in use.
  AudioDevice& SetDevice(std::unique_ptr<AudioDevice> device);

  // The frame's step 3 (after the clock advances and before any component updates): a clip
  // played during this frame's updates starts moving on in the next frame, by that frame's
  // time.
  void DeviceStep() override;

 private:
  AudioMixer mixer_;
  std::unique_ptr<AudioDevice> device_;  // declared after the mixer: goes first
};

}  // namespace engine
