#pragma once

#include <vector>

namespace engine {

class AudioSource;

// Mixes, in software, every voice of every enabled audio source into one stereo stream. The
// device pulls it: Mix renders and moves the voices on, Advance moves them on without
// rendering (a device with no output). Main thread only; neither call allocates.
class AudioMixer {
 public:
  AudioMixer() = default;
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Overwrites `out` with `frames` interleaved stereo frames (left, right) at `sampleRate` Hz:
  // the sum of all voices, each at its source's volume and pitch. The sum is not clipped;
  // a device that needs integer samples clamps to [-1, 1] itself.
  void Mix(float* out, int frames, int sampleRate);
  // Moves every voice on by `seconds` of real time, as mixing that long would.
  void Advance(double seconds);

  // Sources that are enabled on active objects (each is mixed, playing or not).
  int sourceCount() const { return static_cast<int>(sources_.size()); }
  // Voices that have not ended, over all sources.
  int voiceCount() const;

 private:
  friend class AudioSource;
  void Add(AudioSource* source);
  void Remove(AudioSource* source);

  std::vector<AudioSource*> sources_;
};

}  // namespace engine
