#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The shape of a generated tone.
enum class Waveform { Sine, Square, Triangle, Saw };

// A built-in sound: a tone whose frequency glides from `frequency` to `endFrequency` (Hz) over
// `seconds`, shaped by an envelope: a linear rise over `attack` seconds, a linear fall to
// `sustain` (0..1 of the peak) over the next `decay` seconds, and a linear fade to silence over
// the last `release` seconds. Ramps that overlap multiply, so the tone always starts and ends
// at the envelope's edges. Mono.
struct ToneOptions {
  std::string name = "tone";
  Waveform waveform = Waveform::Sine;
  float frequency = 440;
  float endFrequency = 0;  // 0 or less: the same as `frequency`
  float seconds = 0.2f;
  float amplitude = 0.5f;  // peak, 0..1
  float attack = 0.005f;
  float decay = 0;
  float sustain = 1;
  float release = 0.05f;
  int sampleRate = 44100;
};

// A sound held in memory as float samples in [-1, 1]: one channel, or two interleaved
// (left, right). Clips are shared: sources and voices keep them alive while they play.
// Immutable once made.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  // The highest sample rate (Hz) a clip may have; files and arguments above it are refused.
  static constexpr int kMaxSampleRate = 768000;

  // Samples are `frames * channels` floats. Prefer Create, which checks its arguments.
  AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

  // A clip from interleaved samples; nullptr (and a log line) when the channel count is not 1
  // or 2, the sample rate is not positive, or the samples do not fill whole frames.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                           int channels, int sampleRate);

  // A RIFF/WAVE file of integer PCM (8, 16, 24 or 32 bit) or 32-bit float, mono or stereo.
  // A missing, truncated or malformed file gives nullptr and an error line in the log that
  // names the file and what is wrong with it.
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path);
  static std::shared_ptr<AudioClip> LoadWav(std::span<const std::byte> bytes,
                                            std::string_view name = "wav");

  // A generated tone (see ToneOptions); nullptr and a log line for a length, rate or
  // frequency that is not positive.
  static std::shared_ptr<AudioClip> Generate(const ToneOptions& options);
  // A clip of `seconds` (rounded to whole frames) whose samples come from
  // `sample(timeInSeconds, channel)`; values are clamped to [-1, 1].
  static std::shared_ptr<AudioClip> Generate(std::string name, float seconds, int sampleRate,
                                             int channels,
                                             const std::function<float(double, int)>& sample);

  // The clip registered under a resource path, shared; nullptr for an unknown path.
  static std::shared_ptr<AudioClip> FromResources(std::string_view path);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  // Sample frames: one sample per channel each.
  int frames() const { return frames_; }
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
  // Interleaved samples, `frames() * channels()` of them.
  std::span<const float> samples() const { return samples_; }
  float Sample(int frame, int channel) const {
    return samples_[static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels_) +
                    static_cast<std::size_t>(channel)];
  }

 private:
  std::string name_;
  std::vector<float> samples_;
  int channels_;
  int sampleRate_;
  int frames_;
};

}  // namespace engine
