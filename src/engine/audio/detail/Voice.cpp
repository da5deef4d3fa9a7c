#include "engine/audio/detail/Voice.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine::detail {

namespace {

// Moves `position` by `delta` clip frames; wraps a looping voice, ends one that does not loop.
void MoveBy(Voice& voice, bool loop, double delta) {
  const double frames = voice.clip->frames();
  double position = voice.position + delta;
  if (position >= frames) {
    if (!loop) {
      voice = Voice{};
      return;
    }
    position = std::fmod(position, frames);
  }
  voice.position = position;
}

}  // namespace

void MixVoice(Voice& voice, const VoiceParams& params, float* out, int frames, int sampleRate) {
  if (!voice.active() || voice.paused) return;
  const AudioClip& clip = *voice.clip;
  const double step = static_cast<double>(clip.sampleRate()) / sampleRate * params.pitch;
  if (params.gain <= 0 || step <= 0) {
    MoveBy(voice, params.loop, step * frames);
    return;
  }

  const int count = clip.frames();
  const bool stereo = clip.channels() == 2;
  double position = voice.position;
  for (int i = 0; i < frames; ++i) {
    if (position >= count) {
      if (!params.loop) {
        voice = Voice{};
        return;
      }
      position = std::fmod(position, count);
    }
    const int i0 = static_cast<int>(position);
    // The sample after the last is the first again for a loop; a one-off holds its last.
    const int i1 = i0 + 1 < count ? i0 + 1 : (params.loop ? 0 : i0);
    const float frac = static_cast<float>(position - i0);
    float left;
    float right;
    if (stereo) {
      left = clip.Sample(i0, 0) + (clip.Sample(i1, 0) - clip.Sample(i0, 0)) * frac;
      right = clip.Sample(i0, 1) + (clip.Sample(i1, 1) - clip.Sample(i0, 1)) * frac;
    } else {
      left = right = clip.Sample(i0, 0) + (clip.Sample(i1, 0) - clip.Sample(i0, 0)) * frac;
    }
    out[2 * i] += left * params.gain;
    out[2 * i + 1] += right * params.gain;
    position += step;
  }
  voice.position = position;
  // A clip whose last frame was just mixed has ended now, not at the next mix.
  MoveBy(voice, params.loop, 0);
}

void AdvanceVoice(Voice& voice, const VoiceParams& params, double seconds) {
  if (!voice.active() || voice.paused) return;
  MoveBy(voice, params.loop, seconds * voice.clip->sampleRate() * params.pitch);
}

}  // namespace engine::detail
