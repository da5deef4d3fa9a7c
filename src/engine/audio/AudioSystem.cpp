/*
 * Gives the device the mixer and the frame's real time at each step.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/app/Engine.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/time/Time.h"

namespace engine {

AudioSystem::AudioSystem() : device_(std::make_unique<NullAudioDevice>()) {}

AudioSystem::~AudioSystem() = default;

AudioDevice& AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  // device_ is never left null, so DeviceStep and device() can dereference it without a check.
  device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
  return *device_;
}

void AudioSystem::DeviceStep() { device_->Update(mixer_, Time::unscaledDeltaTime()); }

}  // namespace engine
