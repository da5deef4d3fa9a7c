/*
 * Builds in-memory clips from given samples, WAV data, a tone description or a callback. Bad input
 * is logged with its reason and gives nullptr, so callers test the pointer. Loading from disk
 * reads the whole file and hands the bytes to the in-memory overload, which decodes them. The tone
 * generator makes a single pass over the frames, multiplying waveform, envelope and peak level.
 * Clips made here are owned by a shared_ptr from the start, which weak_from_this needs to find an
 * owner.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "engine/audio/detail/WavDecoder.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {

bool ValidRate(int sampleRate) { return sampleRate > 0 && sampleRate <= AudioClip::kMaxSampleRate; }

bool ValidSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0; }

// Rounds to the nearest frame and gives at least one, so a very short but valid length still makes
// a clip: 0.2 s at 44100 Hz is 8820 frames, 0.00001 s is 1.
int FramesFor(float seconds, int sampleRate) {
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate)));
}

// The finite test comes first because std::clamp would pass NaN through; infinity also becomes 0,
// not 1.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

float NonNegative(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

// One cycle of the waveform at `phase` in [0, 1); every shape but the square starts at 0, and
// all of them rise first.
float Wave(Waveform waveform, double phase) {
  switch (waveform) {
    case Waveform::Sine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case Waveform::Square:
      return phase < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle: {
      // The quarter-cycle shift makes the shape start at 0: phase 0 gives 0, 0.25 the peak 1, and
      // 0.75 the trough -1.
      const double shifted = std::fmod(phase + 0.25, 1.0);
      return static_cast<float>(1.0 - 4.0 * std::abs(shifted - 0.5));
    }
    case Waveform::Saw:
      // The half-cycle shift puts the jump mid-cycle: the value climbs from 0 towards 1, drops to
      // -1 at phase 0.5 and climbs back to 0.
      return static_cast<float>(2.0 * std::fmod(phase + 0.5, 1.0) - 1.0);
  }
  return 0.0f;
}

}  // namespace

// The frame count must read the member samples_, since the parameter has been moved from by then;
// this relies on samples_ being declared before frames_. Leftover samples that do not fill a frame
// are not counted: 5 stereo samples make 2 frames.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(channels > 0 ? static_cast<int>(samples_.size() / static_cast<std::size_t>(channels))
                           : 0) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int channels, int sampleRate) {
  std::string problem;
  // The channel test must come first, as it keeps the modulo below from dividing by zero. Mono
  // always passes that modulo, so its message can speak of stereo. An empty sample list is
  // accepted and gives a clip of 0 frames.
  if (channels != 1 && channels != 2) {
    problem = std::to_string(channels) + " channels (only mono and stereo are supported)";
  } else if (!ValidRate(sampleRate)) {
    problem = "sample rate " + std::to_string(sampleRate);
  } else if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    problem = std::to_string(samples.size()) + " samples do not fill whole stereo frames";
  }
  if (!problem.empty()) {
    Log::Error("Cannot make audio clip '" + name + "': " + problem);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Error("Cannot load audio clip '" + path.string() + "': the file cannot be opened");
    return nullptr;
  }
  const std::vector<char> raw((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
  if (file.bad()) {
    Log::Error("Cannot load audio clip '" + path.string() + "': read error");
    return nullptr;
  }
  auto clip = LoadWav(std::as_bytes(std::span<const char>(raw)), path.string());
  // The decoder was given the full path so that its errors name the file; a loaded clip is then
  // renamed to the bare stem, "pop" for "sounds/pop.wav".
  if (clip) clip->name_ = path.stem().string();
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(std::span<const std::byte> bytes,
                                              std::string_view name) {
  detail::DecodedWav decoded;
  std::string error;
  if (!detail::DecodeWav(bytes, decoded, error)) {
    Log::Error("Cannot load audio clip '" + std::string(name) + "': " + error);
    return nullptr;
  }
  // Create's checks are not run here, so the channel count and rate are whatever DecodeWav
  // accepted.
  return std::make_shared<AudioClip>(std::string(name), std::move(decoded.samples),
                                     decoded.channels, decoded.sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Generate(const ToneOptions& o) {
  // The end frequency only has to be finite, because 0 or less is a valid way to ask for a steady
  // tone.
  const bool frequencyOk =
      std::isfinite(o.frequency) && o.frequency > 0 && std::isfinite(o.endFrequency);
  if (!ValidSeconds(o.seconds) || !ValidRate(o.sampleRate) || !frequencyOk) {
    Log::Error("Cannot generate tone '" + o.name + "': length " + std::to_string(o.seconds) +
               " s, rate " + std::to_string(o.sampleRate) + " Hz and frequency " +
               std::to_string(o.frequency) + " Hz must all be positive");
    return nullptr;
  }
  const int frames = FramesFor(o.seconds, o.sampleRate);
  const double rate = o.sampleRate;
  const double f0 = o.frequency;
  const double f1 = o.endFrequency > 0 ? o.endFrequency : o.frequency;
  const float amplitude = Clamp01(o.amplitude);
  const float sustain = Clamp01(o.sustain);
  const float attack = NonNegative(o.attack);
  const float decay = NonNegative(o.decay);
  const float release = NonNegative(o.release);

  std::vector<float> samples(static_cast<std::size_t>(frames));
  // The phase is accumulated, not computed from t, so that a glide stays continuous.
  double phase = 0;
  for (int i = 0; i < frames; ++i) {
    const double t = i / rate;
    // Counted back from the last frame, which has 0 s remaining, so any release above 0 makes the
    // final sample silent.
    const double remaining = (frames - 1 - i) / rate;
    double envelope = 1;
    if (attack > 0) envelope *= std::min(1.0, t / attack);
    const double sinceAttack = t - attack;
    if (sinceAttack >= 0) {
      // Without a decay the level drops to sustain as soon as the attack ends. With sustain 0.5
      // and decay 0.1, 0.05 s after the attack fall is 0.5 and the factor is 1 - 0.5 * 0.5 = 0.75.
      const double fall = decay > 0 ? std::min(1.0, sinceAttack / decay) : 1.0;
      envelope *= 1.0 - (1.0 - sustain) * fall;
    }
    if (release > 0) envelope *= std::min(1.0, remaining / release);
    samples[static_cast<std::size_t>(i)] =
        static_cast<float>(amplitude * envelope * Wave(o.waveform, phase));
    // Runs from 0 on the first frame to 1 on the last; a single-frame tone would otherwise divide
    // by zero.
    const double progress = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0.0;
    // The phase counts cycles, so each frame adds frequency / rate, about 0.01 for 440 Hz at
    // 44100. It moves on after the sample is taken, so the tone starts at phase 0.
    phase += (f0 + (f1 - f0) * progress) / rate;
    // Keeps only the fraction, since Wave expects a phase in [0, 1).
    phase -= std::floor(phase);
  }
  return std::make_shared<AudioClip>(o.name, std::move(samples), 1, o.sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Generate(std::string name, float seconds, int sampleRate,
                                               int channels,
                                               const std::function<float(double, int)>& sample) {
  // An empty callback is refused here because calling it would throw.
  if (!ValidSeconds(seconds) || !ValidRate(sampleRate) || (channels != 1 && channels != 2) ||
      !sample) {
    Log::Error("Cannot generate clip '" + name + "': length " + std::to_string(seconds) +
               " s, rate " + std::to_string(sampleRate) + " Hz, " + std::to_string(channels) +
               " channels");
    return nullptr;
  }
  const int frames = FramesFor(seconds, sampleRate);
  std::vector<float> samples(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      // Calls come in frame order, channel 0 before channel 1, so a callback may carry state from
      // one sample to the next. Time starts at 0 and is computed from the index, so it gathers no
      // rounding drift.
      const float v = sample(static_cast<double>(i) / sampleRate, c);
      samples[static_cast<std::size_t>(i * channels + c)] =
          std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
  }
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::FromResources(std::string_view path) {
  AudioClip* clip = Resources::Load<AudioClip>(path);
  // Load gives a plain pointer; locking the weak reference joins the clip's existing owners, and
  // gives nullptr instead of throwing if no shared_ptr owns it.
  return clip ? clip->weak_from_this().lock() : nullptr;
}

}  // namespace engine
