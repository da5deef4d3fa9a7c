/*
 * Keeps plain, non-owning pointers to the sources that attached themselves, and passes each
 * request to render or to move time on to them in the order they were added.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Assert.h"

namespace engine {

AudioMixer::~AudioMixer() {
  // Sources outliving the mixer must not call back into it.
  for (AudioSource* source : sources_) source->mixer_ = nullptr;
}

void AudioMixer::Add(AudioSource* source) {
  GH_ASSERT(std::find(sources_.begin(), sources_.end(), source) == sources_.end(),
            "audio source added to the mixer twice");
  sources_.push_back(source);
}

void AudioMixer::Remove(AudioSource* source) { std::erase(sources_, source); }

void AudioMixer::Mix(float* out, int frames, int sampleRate) {
  if (out == nullptr || frames <= 0) return;
  GH_ASSERT(sampleRate > 0, "Mix needs a positive sample rate");
  // The buffer must be cleared first because the sources add their voices on top of what it holds.
  std::fill(out, out + 2 * static_cast<long>(frames), 0.0f);
  for (AudioSource* source : sources_) source->MixInto(out, frames, sampleRate);
}

void AudioMixer::Advance(double seconds) {
  // Written as a negated test so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0)) return;
  for (AudioSource* source : sources_) source->Advance(seconds);
}

int AudioMixer::voiceCount() const {
  int count = 0;
  for (const AudioSource* source : sources_) count += source->voiceCount();
  return count;
}

}  // namespace engine
