/*
 * Checks how the audio system hands its mix to an output device. Each test builds an engine and
 * reads or swaps the device; those that play a clip then step frames by hand, so timing depends on
 * the frame length passed in and not on a real clock. A recording device asks the mixer for
 * samples on each update and keeps them, which lets length, loudness and silence be judged from
 * plain numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/support/EngineWith.h"
#include "engine/time/Time.h"

namespace {

using TestEngine = testing_support::EngineWith<engine::AudioSystem>;

using engine::AudioClip;
using engine::AudioSource;

constexpr float kFrame = 1 / 60.0f;

// A device that pulls the mix the way a sound card would: as many frames as real time has
// made room for, carrying the fraction over, and keeps all of it.
class CaptureDevice : public engine::AudioDevice {
 public:
  explicit CaptureDevice(int sampleRate) : sampleRate_(sampleRate) {}

  void Update(engine::AudioMixer& mixer, float realSeconds) override {
    // Only whole frames can be mixed, so the remainder waits for the next call. At 8000 Hz and
    // 1/60 s an update owes 133.33 frames, which gives 133, 133, then 134; without the carry the
    // capture would drift behind real time.
    owed_ += static_cast<double>(realSeconds) * sampleRate_;
    const int frames = static_cast<int>(owed_);
    owed_ -= frames;
    block_.resize(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(block_.data(), frames, sampleRate_);
    captured.insert(captured.end(), block_.begin(), block_.end());
    ++updates;
  }

  std::vector<float> captured;  // interleaved stereo
  int updates = 0;

 private:
  int sampleRate_;
  double owed_ = 0;
  std::vector<float> block_;
};

float Peak(const std::vector<float>& stereo, std::size_t fromFrame, std::size_t toFrame) {
  float peak = 0;
  // Also stops at the end of the recording, so a short capture yields a lower peak or 0 instead of
  // a read past the end.
  for (std::size_t i = fromFrame * 2; i < toFrame * 2 && i < stereo.size(); ++i) {
    peak = std::max(peak, std::abs(stereo[i]));
  }
  return peak;
}

TEST(AudioSystemTest, NullDeviceByDefault) {
  TestEngine engine;
  auto& system = engine::Engine::Get<engine::AudioSystem>();
  EXPECT_NE(dynamic_cast<engine::NullAudioDevice*>(&system.device()), nullptr);
}

TEST(AudioSystemTest, DevicePullsTheMixInStepWithRealTime) {
  TestEngine engine;
  // The cast relies on SetDevice returning the device just handed over, which the system now owns.
  auto& capture = static_cast<CaptureDevice&>(
      engine::Engine::Get<engine::AudioSystem>().SetDevice(std::make_unique<CaptureDevice>(48000)));
  AudioSource* source = engine::GameObject::Create("speaker")->AddComponent<AudioSource>();
  source->clip = AudioClip::Generate({.frequency = 1000,
                                      .seconds = 0.5f,
                                      .amplitude = 0.8f,
                                      .attack = 0,
                                      .release = 0,
                                      .sampleRate = 44100});
  source->volume = 0.5f;
  source->Play();

  engine::Time::SetTimeScale(0.25f);  // sound follows real time, not game time
  // One real second, 800 mixed frames per update. On game time the clip would have advanced only
  // 0.25 s.
  for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
  EXPECT_EQ(capture.updates, 60);
  EXPECT_NEAR(static_cast<double>(capture.captured.size()) / 2, 48000, 1);
  EXPECT_NEAR(Peak(capture.captured, 0, 24000), 0.4f, 0.01f);
  // The half-second clip covers 24000 output frames; one frame of slack allows for rounding at its
  // end.
  EXPECT_EQ(Peak(capture.captured, 24001, 48000), 0.0f);
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSystemTest, ClearingTheDeviceGoesBackToTheNullDevice) {
  TestEngine engine;
  auto& system = engine::Engine::Get<engine::AudioSystem>();
  system.SetDevice(std::make_unique<CaptureDevice>(8000));
  engine::AudioDevice& device = system.SetDevice(nullptr);
  EXPECT_EQ(&device, &system.device());
  EXPECT_NE(dynamic_cast<engine::NullAudioDevice*>(&device), nullptr);

  AudioSource* source = engine::GameObject::Create("speaker")->AddComponent<AudioSource>();
  source->clip = AudioClip::Generate({.seconds = 0.1f});
  source->Play();
  // Seven frames last about 0.117 s, just past the 0.1 s clip, so playback has to advance on the
  // null device too.
  for (int i = 0; i < 7; ++i) engine.Frame(kFrame);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
