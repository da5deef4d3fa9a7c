/*
 * Opens an OpenAL device and keeps a ring of buffers moving between a free list and one source's
 * queue. Open settles the options and falls back to a null device on failure; the constructor only
 * ever sees a working, current context. Each Update first collects the played buffers, then mixes,
 * converts and queues every free one, and finally starts the source if it is not playing.
 */
#include "platform/openal/OpenAlAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "platform/openal/StderrCapture.h"

namespace platform {

std::unique_ptr<engine::AudioDevice> OpenAlAudioDevice::Open(const Options& requested) {
  Options options = requested;
  // Keeps the sizes computed later positive, and at least two buffers so that one can play while
  // another is refilled.
  options.sampleRate = std::clamp(options.sampleRate, 8000, 192000);
  options.bufferFrames = std::clamp(options.bufferFrames, 64, 16384);
  options.bufferCount = std::clamp(options.bufferCount, 2, 32);

  const std::string label = options.deviceName.empty()
                                ? "the default sound device"
                                : "sound device '" + options.deviceName + "'";
  // ALSA and OpenAL Soft write their own complaints to standard error while the device is
  // opened (a machine without a sound card gets a screenful): they go to the game log.
  StderrCapture chatter;
  ALCdevice* device =
      alcOpenDevice(options.deviceName.empty() ? nullptr : options.deviceName.c_str());
  ALCcontext* context = nullptr;
  if (device != nullptr) {
    // Key and value pairs, ended by the zero.
    const ALCint attributes[] = {ALC_FREQUENCY, options.sampleRate, 0};
    context = alcCreateContext(device, attributes);
    // A failure at either step undoes what was made, context before device, and the null device
    // then stands for failure below.
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
      if (context != nullptr) alcDestroyContext(context);
      alcCloseDevice(device);
      device = nullptr;
    }
  }
  // Standard error is given back before anything is logged, so log lines that go there are not
  // captured as well.
  const std::string said = chatter.Finish();
  for (std::size_t start = 0; start < said.size();) {
    std::size_t end = said.find('\n', start);
    if (end == std::string::npos) end = said.size();
    if (end > start)
      engine::Log::Info("Audio: the sound library says: " + said.substr(start, end - start));
    start = end + 1;
  }
  if (device == nullptr) {
    engine::Log::Warning("Audio: cannot open " + label + "; the game runs silent");
    return std::make_unique<engine::NullAudioDevice>();
  }
  // The constructor is private, so std::make_unique cannot call it.
  return std::unique_ptr<engine::AudioDevice>(new OpenAlAudioDevice(device, context, options));
}

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, const Options& options)
    : device_(device), context_(context), options_(options) {
  const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  name_ = name ? name : "";
  alGenSources(1, &source_);
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);  // no 3D: the mix is already stereo
  buffers_.resize(static_cast<std::size_t>(options_.bufferCount));
  alGenBuffers(options_.bufferCount, buffers_.data());
  // All buffers start out free, so the first Update fills the whole queue.
  free_ = buffers_;
  // Two samples per stereo frame: 512 frames make 1024 samples, or 2048 bytes as 16-bit PCM.
  mixed_.resize(static_cast<std::size_t>(options_.bufferFrames) * 2);
  pcm_.resize(mixed_.size());
  engine::Log::Info("Audio: playing on " + name_ + " at " + std::to_string(options_.sampleRate) +
                    " Hz");
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
  // The order matters: a buffer still attached to a source cannot be deleted, so the source is
  // stopped and emptied first. The AL calls need the context, so it is released after them, and
  // the device last.
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  alDeleteSources(1, &source_);
  alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlAudioDevice::Update(engine::AudioMixer& mixer, float /*realSeconds*/) {
  // The sound card's clock moves the voices on: only buffers it has played are mixed again.
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (ALint i = 0; i < processed; ++i) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    free_.push_back(buffer);
  }
  const auto bytes = static_cast<ALsizei>(pcm_.size() * sizeof(std::int16_t));
  while (!free_.empty()) {
    const ALuint buffer = free_.back();
    free_.pop_back();
    mixer.Mix(mixed_.data(), options_.bufferFrames, options_.sampleRate);
    ToPcm16(mixed_, pcm_);
    // OpenAL copies the samples here, so pcm_ can be overwritten for the next buffer.
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm_.data(), bytes, options_.sampleRate);
    alSourceQueueBuffers(source_, 1, &buffer);
    ++buffersMixed_;
  }
  if (!isPlaying()) alSourcePlay(source_);  // the first frame, or after running dry
}

int OpenAlAudioDevice::queuedBuffers() const {
  ALint queued = 0;
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  return queued;
}

bool OpenAlAudioDevice::isPlaying() const {
  ALint state = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlAudioDevice::ToPcm16(std::span<const float> in, std::span<std::int16_t> out) {
  const std::size_t n = std::min(in.size(), out.size());
  for (std::size_t i = 0; i < n; ++i) {
    // clamp would let NaN through, and rounding it to an integer has no defined result. 0.5
    // becomes 16384, since lround takes 16383.5 away from zero.
    const float s = std::isnan(in[i]) ? 0.0f : std::clamp(in[i], -1.0f, 1.0f);
    out[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
  }
}

}  // namespace platform
