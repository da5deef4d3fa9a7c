#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

// The device of headless runs and tests: nothing is heard, but every voice moves on with
// real time, so a source stops playing when its clip has ended.
class NullAudioDevice final : public AudioDevice {
 public:
  void Update(AudioMixer& mixer, float realSeconds) override;
};

}  // namespace engine
