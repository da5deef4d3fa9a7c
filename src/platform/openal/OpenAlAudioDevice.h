#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace platform {

// The engine's sound through OpenAL: one streaming source fed with 16-bit stereo buffers.
// Each frame, on the main thread, every buffer the device has finished playing is refilled by
// pulling AudioMixer::Mix and queued again, so the voices move on at the pace of the sound
// card. Latency is bufferCount * bufferFrames / sampleRate seconds (70 ms by default); a
// stall longer than that runs the queue dry, and the source starts again with the next frame.
class OpenAlAudioDevice final : public engine::AudioDevice {
 public:
  struct Options {
    std::string deviceName{};  // empty: the system's default device
    int sampleRate = 44100;    // Hz
    int bufferFrames = 512;    // stereo frames per buffer
    int bufferCount = 6;
  };

  // The device, or, when it cannot be opened (no sound server, no such device), the engine's
  // null device, which keeps the voices moving on in real time; that case writes one log line.
  static std::unique_ptr<engine::AudioDevice> Open(const Options& options);
  static std::unique_ptr<engine::AudioDevice> Open() { return Open(Options{}); }

  ~OpenAlAudioDevice() override;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

  void Update(engine::AudioMixer& mixer, float realSeconds) override;

  // The name OpenAL gives the device in use.
  const std::string& deviceName() const { return name_; }
  const Options& options() const { return options_; }
  // Buffers filled from the mixer since the device opened.
  std::uint64_t buffersMixed() const { return buffersMixed_; }
  // Buffers waiting in the source's queue or playing.
  int queuedBuffers() const;
  bool isPlaying() const;

  // Mixed samples to 16-bit PCM: [-1, 1] onto [-32767, 32767], louder samples clamped, NaN
  // silent. `out` must be as long as `in`.
  static void ToPcm16(std::span<const float> in, std::span<std::int16_t> out);

 private:
  OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, const Options& options);

  ALCdevice* device_;
  ALCcontext* context_;
  Options options_;
  std::string name_;
  ALuint source_ = 0;
  std::vector<ALuint> buffers_;
  std::vector<ALuint> free_;  // buffers not in the queue
  std::vector<float> mixed_;  // one buffer of interleaved floats, reused
  std::vector<std::int16_t> pcm_;
  std::uint64_t buffersMixed_ = 0;
};

}  // namespace platform
