#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace engine::detail {

// One clip being played by a source: where it is in the clip and how loud, relative to the
// source. A voice with no clip is silent and finished.
struct Voice {
  std::shared_ptr<const AudioClip> clip;
  double position = 0;  // in frames of the clip, fractional
  float volumeScale = 1;
  bool paused = false;

  bool active() const { return clip != nullptr; }
};

// How a source plays its voices right now; read afresh for every mix.
struct VoiceParams {
  float gain = 1;   // volume times the voice's scale, 0 when muted
  float pitch = 1;  // playback rate, not negative
  bool loop = false;
};

// Adds `frames` stereo frames of the voice, resampled to `sampleRate` by linear
// interpolation, into `out` (interleaved left, right) and moves the voice on. A paused voice
// adds nothing and stays put; a silent one moves on without being rendered. A voice that runs
// off the end of its clip without looping loses its clip (active() turns false).
void MixVoice(Voice& voice, const VoiceParams& params, float* out, int frames, int sampleRate);

// Moves the voice on by `seconds` of real time without rendering it, as MixVoice would.
void AdvanceVoice(Voice& voice, const VoiceParams& params, double seconds);

}  // namespace engine::detail
