/*
 * Generates or builds clips in memory and measures their samples, so tone synthesis,
 * caller-supplied sample functions and raw sample input are checked without an audio device. The
 * measuring helpers read channel 0: one finds the loudest sample of a range, the other counts sign
 * changes, which stand in for pitch. Most tone tests first switch off the fades at both ends, so
 * that amplitude and crossings hold over the whole clip. Refused input must give a null clip and a
 * log line, which a log capture opened before the call collects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/support/EngineWith.h"

namespace {

using TestEngine = testing_support::EngineWith<engine::AudioSystem>;

using engine::AudioClip;
using engine::ToneOptions;
using engine::Waveform;

// A negative `to` means the end of the clip, so Peak(clip) covers it all and Peak(clip, 96, 144)
// covers frames 96 to 143. An empty range gives 0.
float Peak(const AudioClip& clip, int from = 0, int to = -1) {
  if (to < 0) to = clip.frames();
  float peak = 0;
  for (int i = from; i < to; ++i) peak = std::max(peak, std::abs(clip.Sample(i, 0)));
  return peak;
}

// Sign changes between frames [from, to): two per cycle of a tone.
int Crossings(const AudioClip& clip, int from, int to) {
  int n = 0;
  for (int i = from + 1; i < to; ++i) {
    // Zero counts as positive here, so a wave passing through an exact 0 on its way up or down is
    // counted once, not twice.
    if ((clip.Sample(i - 1, 0) < 0) != (clip.Sample(i, 0) < 0)) ++n;
  }
  return n;
}

// Removes the fades at both ends, so the first and last cycles are as loud as the rest and the
// peak and mean checks need no allowance for an envelope. Decay and sustain stay as given.
ToneOptions Flat(ToneOptions o) {
  o.attack = 0;
  o.release = 0;
  return o;
}

TEST(AudioClipToneTest, SineHasItsFrequencyAmplitudeAndLength) {
  const auto clip = AudioClip::Generate(
      Flat({.frequency = 1000, .seconds = 0.1f, .amplitude = 0.5f, .sampleRate = 48000}));
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->sampleRate(), 48000);
  EXPECT_EQ(clip->frames(), 4800);
  EXPECT_FLOAT_EQ(clip->length(), 0.1f);
  EXPECT_NEAR(Peak(*clip), 0.5f, 1e-3f);
  EXPECT_NEAR(clip->Sample(0, 0), 0.0f, 1e-6f);
  EXPECT_NEAR(clip->Sample(12, 0), 0.5f, 1e-4f);  // a quarter cycle in
  // 0.1 s at 1000 Hz is 100 cycles with two crossings each. One crossing may be gained or lost
  // because the clip starts and stops on a zero of the wave.
  EXPECT_NEAR(Crossings(*clip, 0, clip->frames()), 200, 1);
}

TEST(AudioClipToneTest, WaveformsReachTheAmplitudeAndCentreOnZero) {
  struct Case {
    Waveform waveform;
    // The square has to reach 0.4 itself, while the others may stop 0.01 short, since the samples
    // of a sloping wave need not land on its very top.
    float minPeak;
  };
  const Case cases[] = {{Waveform::Sine, 0.39f},
                        {Waveform::Square, 0.4f},
                        {Waveform::Triangle, 0.39f},
                        {Waveform::Saw, 0.39f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.waveform));
    const auto clip = AudioClip::Generate(Flat({.waveform = c.waveform,
                                                .frequency = 100,
                                                .seconds = 0.1f,
                                                .amplitude = 0.4f,
                                                .sampleRate = 8000}));
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(Peak(*clip), c.minPeak);
    EXPECT_LE(Peak(*clip), 0.4f + 1e-6f);
    double sum = 0;
    for (float s : clip->samples()) sum += s;
    // 800 frames at 80 per cycle are ten whole cycles, so the halves of each cycle cancel out. A
    // part cycle at the end would pull the mean away from zero.
    EXPECT_NEAR(sum / clip->frames(), 0.0, 0.01);
    EXPECT_NEAR(Crossings(*clip, 0, clip->frames()), 20, 1);
  }
}

TEST(AudioClipToneTest, EnvelopeShapesTheTone) {
  // Rise over 10 ms, fall to half over 50 ms, fade over the last 20 ms.
  const auto clip = AudioClip::Generate({.frequency = 1000,
                                         .seconds = 0.2f,
                                         .amplitude = 0.8f,
                                         .attack = 0.01f,
                                         .decay = 0.05f,
                                         .sustain = 0.5f,
                                         .release = 0.02f,
                                         .sampleRate = 48000});
  ASSERT_NE(clip, nullptr);
  // Frames per millisecond at 48000 Hz, so the ranges below can be read in milliseconds.
  const int ms = 48;
  EXPECT_EQ(clip->Sample(0, 0), 0.0f);
  EXPECT_NEAR(clip->Sample(clip->frames() - 1, 0), 0.0f, 1e-6f);
  // At 2 ms a 10 ms rise has reached 0.2 of the amplitude, so the peak stays near 0.16. The factor
  // 0.21 leaves a little slack.
  EXPECT_LT(Peak(*clip, 0, 2 * ms), 0.8f * 0.21f);            // 2 ms into the rise
  EXPECT_NEAR(Peak(*clip, 9 * ms, 12 * ms), 0.8f, 0.02f);     // the top
  // The decay is over at 10 + 50 = 60 ms and the release begins at 200 - 20 = 180 ms, so 70 to 170
  // ms lies well inside the sustained part.
  EXPECT_NEAR(Peak(*clip, 70 * ms, 170 * ms), 0.4f, 0.005f);  // sustained at half
  // With 4 of the 20 ms of fade left, the level is down to 0.2 of the sustained 0.4 and still
  // falling.
  EXPECT_LT(Peak(*clip, 196 * ms, 200 * ms), 0.4f * 0.21f);   // fading out
}

TEST(AudioClipToneTest, GlideRaisesThePitchContinuously) {
  const auto clip = AudioClip::Generate(
      Flat({.frequency = 500, .endFrequency = 1500, .seconds = 0.2f, .sampleRate = 48000}));
  ASSERT_NE(clip, nullptr);
  // The pitch climbs 1000 Hz over the clip, so 100 Hz within each tenth. The first tenth runs from
  // 500 to 600 Hz, averaging 550, which gives 2 * 0.02 * 550 = 22 crossings; the last gives 58.
  const int tenth = clip->frames() / 10;
  const int early = Crossings(*clip, 0, tenth);
  const int late = Crossings(*clip, clip->frames() - tenth, clip->frames());
  EXPECT_NEAR(early, 2 * 0.02 * 550, 2);  // about 550 Hz over the first 20 ms
  EXPECT_NEAR(late, 2 * 0.02 * 1450, 2);  // about 1450 Hz over the last
  // Continuous phase: no jump between neighbouring samples beyond what the top pitch allows.
  float biggestStep = 0;
  for (int i = 1; i < clip->frames(); ++i) {
    biggestStep = std::max(biggestStep, std::abs(clip->Sample(i, 0) - clip->Sample(i - 1, 0)));
  }
  // A sine of amplitude A and frequency f moves by at most A * 2 * pi * f / rate per sample, here
  // about 0.098, with 5% of slack. The options set no amplitude, so the bound relies on the
  // default being about 0.5. A phase restart during the glide would show up as a larger step.
  EXPECT_LT(biggestStep, 0.5f * 2 * 3.1416f * 1500 / 48000 * 1.05f);
}

// Each case changes a single field and leaves the others at their defaults, so the refusal can be
// put down to that field. NaN needs its own case because it compares false with everything: a
// plain `seconds <= 0` test would let it through.
TEST(AudioClipToneTest, ImpossibleTonesAreRefusedWithALogLine) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const ToneOptions cases[] = {
      {.seconds = 0},    {.seconds = -1},   {.seconds = nan},           {.frequency = 0},
      {.frequency = -5}, {.sampleRate = 0}, {.sampleRate = 10'000'000},
  };
  for (const ToneOptions& o : cases) {
    // A new capture for each case, so that a line logged for an earlier tone cannot satisfy the
    // check for this one.
    engine::LogCapture log;
    EXPECT_EQ(AudioClip::Generate(o), nullptr);
    EXPECT_TRUE(log.Contains("Cannot generate tone"));
  }
}

TEST(AudioClipGenerateTest, SampleFunctionFillsEveryChannel) {
  // The function gets the time in seconds and the channel index. At 1000 Hz frame i is at i / 1000
  // s, so channel 0 returns i * 0.1, while the constant on channel 1 would reveal swapped or
  // mixed-up channels.
  const auto clip = AudioClip::Generate("ramp", 0.01f, 1000, 2, [](double t, int channel) {
    return channel == 0 ? static_cast<float>(t * 100) : -0.25f;
  });
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "ramp");
  EXPECT_EQ(clip->channels(), 2);
  ASSERT_EQ(clip->frames(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(clip->Sample(i, 0), std::min(i * 0.1f, 1.0f), 1e-6f);
    EXPECT_EQ(clip->Sample(i, 1), -0.25f);
  }
}

// The limits 0.0005 and 0.0015 lie half-way between the frame times 0, 0.001 and 0.002, so
// rounding in `t` cannot move a frame into another branch. Finite values are clamped to [-1, 1],
// but infinity becomes silence, not full scale.
TEST(AudioClipGenerateTest, SampleFunctionValuesAreClampedAndCleaned) {
  const auto clip = AudioClip::Generate("wild", 0.003f, 1000, 1, [](double t, int) {
    if (t < 0.0005) return 3.0f;
    if (t < 0.0015) return -3.0f;
    return std::numeric_limits<float>::infinity();
  });
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->frames(), 3);
  EXPECT_EQ(clip->Sample(0, 0), 1.0f);
  EXPECT_EQ(clip->Sample(1, 0), -1.0f);
  EXPECT_EQ(clip->Sample(2, 0), 0.0f);
}

TEST(AudioClipGenerateTest, BadShapesAreRefused) {
  engine::LogCapture log;
  const auto one = [](double, int) { return 0.0f; };
  EXPECT_EQ(AudioClip::Generate("x", 0.1f, 1000, 3, one), nullptr);
  EXPECT_EQ(AudioClip::Generate("x", 0, 1000, 1, one), nullptr);
  EXPECT_EQ(AudioClip::Generate("x", 0.1f, 0, 1, one), nullptr);
  EXPECT_EQ(AudioClip::Generate("x", 0.1f, 1000, 1, nullptr), nullptr);
  // One capture spans all four calls, so the count shows that the three channels, the zero length,
  // the zero rate and the empty function were each reported.
  EXPECT_EQ(log.Count("Cannot generate clip 'x'"), 4);
}

TEST(AudioClipCreateTest, ChecksChannelsRateAndWholeFrames) {
  engine::LogCapture log;
  // Three samples in three channels make one whole frame, so only the channel count can be at
  // fault. The next call passes the same samples as stereo, where they leave half a frame over.
  EXPECT_EQ(AudioClip::Create("c", {0, 0, 0}, 3, 8000), nullptr);
  EXPECT_EQ(AudioClip::Create("c", {0, 0, 0}, 2, 8000), nullptr);
  EXPECT_EQ(AudioClip::Create("c", {0, 0}, 1, 0), nullptr);
  EXPECT_EQ(log.Count("Cannot make audio clip 'c'"), 3);

  const auto stereo = AudioClip::Create("c", {0.1f, 0.2f, 0.3f, 0.4f}, 2, 8000);
  ASSERT_NE(stereo, nullptr);
  EXPECT_EQ(stereo->frames(), 2);
  // Samples are interleaved, so frame 1 of a stereo clip starts at index 1 * 2 = 2, which holds
  // 0.3.
  EXPECT_EQ(stereo->Sample(1, 0), 0.3f);
  EXPECT_EQ(stereo->Sample(1, 1), 0.4f);
}

TEST(AudioClipResourcesTest, RegisteredClipsAreSharedByPath) {
  TestEngine engine;
  const auto clip = AudioClip::Generate({.name = "pop"});
  engine::Resources::RegisterAsset<AudioClip>("Sounds/pop", clip);
  // Pointers are compared, so the lookup has to hand back the registered clip itself; an equal
  // copy would fail.
  EXPECT_EQ(AudioClip::FromResources("Sounds/pop"), clip);
  EXPECT_EQ(AudioClip::FromResources("Sounds/missing"), nullptr);
}

}  // namespace
