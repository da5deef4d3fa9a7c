// Sound through OpenAL: the silent fallback when no device opens, 16-bit conversion, and the
// stream that pulls the mixer as the device plays (on OpenAL Soft's "no output" backend,
// which plays in real time into nothing, so the test needs no sound card).

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <thread>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "platform/openal/OpenAlAudioDevice.h"
#include "support/GameEngine.h"

namespace {

using platform::OpenAlAudioDevice;

// OpenAL Soft reads its backend list once, at its first call in the process.
const bool kNoOutputBackend = [] { return setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();

engine::AudioSource* PlayTone(float seconds) {
  auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
  source->clip = engine::AudioClip::Generate({.seconds = seconds});
  source->Play();
  return source;
}

TEST(AudioDeviceTest, UnopenableDeviceFallsBackToSilenceWithOneLogLine) {
  ASSERT_TRUE(kNoOutputBackend);
  testing_support::GameEngine engine;
  engine::LogCapture log;
  std::unique_ptr<engine::AudioDevice> device =
      OpenAlAudioDevice::Open({.deviceName = "no such sound card"});
  ASSERT_NE(dynamic_cast<engine::NullAudioDevice*>(device.get()), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("no such sound card"));

  // The fallback still moves the voices on, so a clip ends on time.
  engine::Engine::Get<engine::AudioSystem>().SetDevice(std::move(device));
  engine::AudioSource* source = PlayTone(0.1f);
  for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
  EXPECT_TRUE(source->isPlaying());
  for (int i = 0; i < 6; ++i) engine.Frame(1.0f / 60.0f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log.lines().size(), 1u) << "nothing more is logged while silent";
}

TEST(AudioDeviceTest, SamplesBecomeSixteenBitsClampedToFullScale) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<float> in{0.0f, 1.0f, -1.0f, 0.5f, -0.25f, 1.5f, -7.0f, nan, inf, -inf, 1e-6f};
  const std::vector<std::int16_t> want{0,      32767, -32767, 16384,  -8192, 32767,
                                       -32767, 0,     32767,  -32767, 0};
  std::vector<std::int16_t> out(in.size(), 99);
  OpenAlAudioDevice::ToPcm16(in, out);
  EXPECT_EQ(out, want);
}

TEST(AudioDeviceTest, StreamKeepsItsQueueFullAndMovesVoicesOnAtThePaceOfPlayback) {
  ASSERT_TRUE(kNoOutputBackend);
  testing_support::GameEngine engine;
  std::unique_ptr<engine::AudioDevice> opened = OpenAlAudioDevice::Open(
      {.sampleRate = 48000, .bufferFrames = 480, .bufferCount = 4});  // 10 ms buffers
  auto* device = dynamic_cast<OpenAlAudioDevice*>(opened.get());
  ASSERT_NE(device, nullptr) << "OpenAL Soft's no-output device did not open";
  engine::Engine::Get<engine::AudioSystem>().SetDevice(std::move(opened));

  engine::AudioSource* source = PlayTone(0.15f);
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(device->buffersMixed(), 4u) << "the whole queue is filled at once";
  EXPECT_EQ(device->queuedBuffers(), 4);
  EXPECT_TRUE(device->isPlaying());

  // Frames as fast as they come mix nothing new until the device has played a buffer; the
  // tone then ends after about 0.15 s of playback.
  const auto quick = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60.0f);
  const double quickMs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - quick).count() * 1000.0;
  // At most the buffers played meanwhile (10 ms each, one more for the one under way).
  EXPECT_LE(device->buffersMixed(), 4u + static_cast<unsigned>(quickMs / 10.0) + 2u)
      << "in " << quickMs << " ms";
  const auto start = std::chrono::steady_clock::now();
  while (source->isPlaying() &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine.Frame(1.0f / 60.0f);
  }
  const double playedFor =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_GT(playedFor, 0.05) << "ended long before the device could have played it";
  EXPECT_GE(device->buffersMixed(), 15u) << "0.15 s of 10 ms buffers were mixed";
  EXPECT_EQ(device->queuedBuffers(), 4) << "and the queue was topped up each frame";
}

}  // namespace
