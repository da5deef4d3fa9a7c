/*
 * Moves the mixer's voices on by real time without rendering samples.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

void NullAudioDevice::Update(AudioMixer& mixer, float realSeconds) { mixer.Advance(realSeconds); }

}  // namespace engine
