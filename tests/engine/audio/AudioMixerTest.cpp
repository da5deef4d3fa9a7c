/*
 * Plays sources on a live engine but calls the mixer by hand, so each output frame can be compared
 * with a worked-out value. A test sets up a source, starts voices on it and asks for a number of
 * stereo frames at a chosen rate; mixing also moves the voices on, so the order and size of the
 * calls decide what is heard next. Constant clips reveal sums and end points, ramps reveal the
 * play position, and tones reveal level and pitch. Advancing without output is held to the same
 * timing as mixing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/support/EngineWith.h"

namespace {

using TestEngine = testing_support::EngineWith<engine::AudioSystem>;

using engine::AudioClip;
using engine::AudioSource;

// At the default rate of 1000, which is also Mix's default, one clip frame fills one output frame,
// so `frames` is also the number of output frames the clip lasts.
std::shared_ptr<AudioClip> Constant(float value, int frames, int rate = 1000) {
  return AudioClip::Create("dc", std::vector<float>(static_cast<std::size_t>(frames), value), 1,
                           rate);
}

// One second long, well over the 0.1 s the tests mix, and without fades, so the level is steady
// from the first frame.
std::shared_ptr<AudioClip> Tone(float frequency, int rate, float amplitude = 0.5f) {
  return AudioClip::Generate({.frequency = frequency,
                              .seconds = 1,
                              .amplitude = amplitude,
                              .attack = 0,
                              .release = 0,
                              .sampleRate = rate});
}

// Mixes the engine's sources directly, without frames, so that the output can be checked
// sample by sample.
class AudioMixerTest : public ::testing::Test {
 protected:
  AudioSource* NewSource() {
    return engine::GameObject::Create("speaker")->AddComponent<AudioSource>();
  }

  // `frames` stereo frames at `rate`, interleaved.
  std::vector<float> Mix(int frames, int rate = 1000) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 7.0f);  // junk to overwrite
    mixer().Mix(out.data(), frames, rate);
    return out;
  }

  // Looked up through the current engine, so it works only while `engine_` is alive.
  engine::AudioMixer& mixer() { return engine::Engine::Get<engine::AudioSystem>().mixer(); }

  // The test framework builds a new fixture for each test, so no source or voice carries over from
  // one test to the next.
  TestEngine engine_;
};

// `channel` is 0 for left or 1 for right. Starting there and stepping by two stays on one side of
// the interleaved output.
float PeakOf(const std::vector<float>& out, int channel) {
  float peak = 0;
  for (std::size_t i = static_cast<std::size_t>(channel); i < out.size(); i += 2) {
    peak = std::max(peak, std::abs(out[i]));
  }
  return peak;
}

int CrossingsOf(const std::vector<float>& out) {
  int n = 0;
  // Compares neighbouring left samples, which are two places apart. Comparing out[i - 1] with
  // out[i] would mix the two channels.
  for (std::size_t i = 2; i < out.size(); i += 2) {
    if ((out[i - 2] < 0) != (out[i] < 0)) ++n;
  }
  return n;
}

TEST_F(AudioMixerTest, KnownToneComesOutAtItsAmplitudeTimesTheVolume) {
  struct Case {
    float volume;
    float volumeScale;  // < 0: played on the main voice
    float peak;
  };
  // Volume and scale multiply, 0.5 * 0.5 * 0.5 = 0.125, and each is held to a range first: a
  // volume of 2 or a scale of 3 sounds like 1, and a volume of -1 like 0.
  const Case cases[] = {
      {1.0f, -1, 0.5f},  {0.5f, -1, 0.25f},   {0.0f, -1, 0.0f},     {2.0f, -1, 0.5f},
      {-1.0f, -1, 0.0f}, {1.0f, 0.5f, 0.25f}, {0.5f, 0.5f, 0.125f}, {1.0f, 3.0f, 0.5f},
  };
  const auto tone = Tone(1000, 48000);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " scale " << c.volumeScale);
    AudioSource* source = NewSource();
    source->volume = c.volume;
    if (c.volumeScale < 0) {
      source->clip = tone;
      source->Play();
    } else {
      source->PlayOneShot(tone, c.volumeScale);
    }
    const auto out = Mix(4800, 48000);
    EXPECT_NEAR(PeakOf(out, 0), c.peak, 1e-3f);
    EXPECT_NEAR(PeakOf(out, 1), c.peak, 1e-3f);
    for (std::size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]);  // mono
    // The tone lasts a second and only 0.1 s has been mixed. Left active, it would be added to the
    // next case's output.
    source->gameObject()->SetActive(false);
  }
}

TEST_F(AudioMixerTest, StereoClipKeepsItsChannelsApart) {
  AudioSource* source = NewSource();
  source->clip = AudioClip::Create("lr", {0.5f, -0.25f, 0.5f, -0.25f, 0.5f, -0.25f}, 2, 1000);
  source->volume = 0.5f;
  source->Play();
  const auto out = Mix(3);
  // Exact comparison works because these values and their halves are exact in binary floating
  // point.
  EXPECT_EQ(out, (std::vector<float>{0.25f, -0.125f, 0.25f, -0.125f, 0.25f, -0.125f}));
}

TEST_F(AudioMixerTest, OneShotsOverlapOnOneSourceAndAreSummed) {
  AudioSource* source = NewSource();
  // The three lengths, 300, 100 and 200 frames, make the voices drop out one at a time. The levels
  // add up to 0.125 + 0.25 + 0.75 = 1.125, above full scale.
  source->clip = Constant(0.125f, 300);
  source->Play();
  source->PlayOneShot(Constant(0.25f, 100));
  source->PlayOneShot(Constant(0.75f, 200));
  EXPECT_EQ(source->voiceCount(), 3);
  const auto out = Mix(400);
  // All three, then the two longer ones, then the main voice alone, then silence. The sum is
  // not clipped.
  EXPECT_FLOAT_EQ(out[2 * 0], 1.125f);
  // Index 2 * frame is the left sample and + 1 the right one, so this is the last frame with all
  // three voices, heard on the right.
  EXPECT_FLOAT_EQ(out[2 * 99 + 1], 1.125f);
  EXPECT_FLOAT_EQ(out[2 * 100], 0.875f);
  EXPECT_FLOAT_EQ(out[2 * 199], 0.875f);
  EXPECT_FLOAT_EQ(out[2 * 200], 0.125f);
  EXPECT_FLOAT_EQ(out[2 * 299], 0.125f);
  EXPECT_FLOAT_EQ(out[2 * 300], 0.0f);
  // Finished voices are gone as soon as the mix that ended them returns.
  EXPECT_EQ(source->voiceCount(), 0);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioMixerTest, SourcesAreSummedToo) {
  AudioSource* a = NewSource();
  AudioSource* b = NewSource();
  a->PlayOneShot(Constant(0.25f, 10));
  b->PlayOneShot(Constant(-0.5f, 10));
  EXPECT_EQ(mixer().sourceCount(), 2);
  EXPECT_EQ(mixer().voiceCount(), 2);
  EXPECT_FLOAT_EQ(Mix(1)[0], -0.25f);
}

TEST_F(AudioMixerTest, PitchAndOutputRateResampleTheTone) {
  struct Case {
    int clipRate;
    int outRate;
    float pitch;
    float heardHz;
  };
  // The heard pitch is the tone's 1000 Hz times `pitch`, whatever the two rates are. Each output
  // frame moves clipRate / outRate * pitch clip frames: for 22050 to 44100 at 0.5 that is a
  // quarter of a frame, so 4410 output frames cover 1102.5 clip frames, or 0.05 s of the clip.
  const Case cases[] = {
      {48000, 48000, 1, 1000}, {22050, 48000, 1, 1000},   {48000, 22050, 1, 1000},
      {48000, 48000, 2, 2000}, {22050, 44100, 0.5f, 500}, {8000, 48000, 1.5f, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clipRate << " -> " << c.outRate << " at " << c.pitch);
    AudioSource* source = NewSource();
    source->clip = Tone(1000, c.clipRate);
    source->pitch = c.pitch;
    source->Play();
    const auto out = Mix(c.outRate / 10, c.outRate);  // 0.1 s
    EXPECT_NEAR(CrossingsOf(out), 2 * c.heardHz / 10, 2);
    // Looser than for an unresampled tone, because a straight line between two samples can cut off
    // the top of the wave.
    EXPECT_NEAR(PeakOf(out, 0), 0.5f, 0.02f);
    EXPECT_NEAR(source->time(), 0.1f * c.pitch, 1e-4f);
    // Keeps this case's tone out of the next mix.
    source->gameObject()->SetActive(false);
  }
}

TEST_F(AudioMixerTest, ResamplingInterpolatesBetweenSamples) {
  AudioSource* source = NewSource();
  source->clip = AudioClip::Create("ramp", {0.0f, 0.2f, 0.4f, 0.6f}, 1, 1000);
  source->Play();
  const auto out = Mix(10, 2000);
  // The clip moves half a frame per output frame. Output 7 is at 3.5, past the last sample with
  // nothing to blend towards, so 0.6 is held; output 8 reaches 4.0, the end, and is silent.
  const float expected[] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.6f, 0, 0};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(out[2 * i], expected[i], 1e-6f) << "frame " << i;
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioMixerTest, LoopWrapsWithoutAGap) {
  AudioSource* source = NewSource();
  source->clip = AudioClip::Create("saw", {0.0f, 1.0f}, 1, 1000);
  source->loop = true;
  source->Play();
  // At half a clip frame per output frame, the two-frame clip starts again at outputs 4 and 8.
  const auto out = Mix(9, 2000);
  // Half-way between the last sample and the first again: the loop interpolates across.
  const float expected[] = {0, 0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(out[2 * i], expected[i], 1e-6f) << "frame " << i;
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.0005f, 1e-6f);  // 4.5 clip frames in, wrapped twice
}

TEST_F(AudioMixerTest, OneOffVoiceEndsExactlyAtTheEndOfItsClip) {
  AudioSource* source = NewSource();
  source->clip = Constant(0.5f, 100);
  source->Play();
  Mix(99);
  EXPECT_TRUE(source->isPlaying());
  // The mix that plays the last frame also ends the voice. If the end were noticed only by the
  // following mix, isPlaying() would still be true after this one.
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.5f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioMixerTest, MuteSilencesButKeepsTime) {
  AudioSource* source = NewSource();
  // Each sample equals its own time in seconds, so a heard value tells where in the clip the voice
  // is.
  source->clip =
      AudioClip::Generate("ramp", 1, 1000, 1, [](double t, int) { return static_cast<float>(t); });
  source->mute = true;
  source->Play();
  source->PlayOneShot(Constant(0.5f, 1000));
  const auto silent = Mix(250);
  for (float s : silent) ASSERT_EQ(s, 0.0f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25f, 1e-6f);

  // Unmuted, both voices are heard from where they had got to.
  source->mute = false;
  const auto heard = Mix(1);
  // The ramp has reached 0.25 s although nothing was heard, and the constant one-shot adds 0.5.
  EXPECT_NEAR(heard[0], 0.25f + 0.5f, 1e-6f);
}

TEST_F(AudioMixerTest, PausedSourceIsSilentAndHoldsItsPlace) {
  AudioSource* source = NewSource();
  source->clip =
      AudioClip::Generate("ramp", 1, 1000, 1, [](double t, int) { return static_cast<float>(t); });
  source->Play();
  Mix(100);
  source->Pause();
  for (float s : Mix(500)) ASSERT_EQ(s, 0.0f);
  // Time passed without mixing must not move a paused voice either. Had it done so, the one-second
  // clip would have ended here.
  mixer().Advance(2.0);
  EXPECT_NEAR(source->time(), 0.1f, 1e-6f);
  source->UnPause();
  EXPECT_NEAR(Mix(1)[0], 0.1f, 1e-6f);
}

TEST_F(AudioMixerTest, AdvanceMovesVoicesOnAsMixingWould) {
  AudioSource* source = NewSource();
  source->clip = Constant(0.1f, 1000);
  source->pitch = 1.5f;
  source->Play();
  Mix(200);  // 0.2 s of output at 1.5 times the rate
  EXPECT_NEAR(source->time(), 0.3f, 1e-6f);
  mixer().Advance(0.2);
  EXPECT_NEAR(source->time(), 0.6f, 1e-6f);
  // 0.26 s at pitch 1.5 is 0.39 s of clip, which brings the voice to 0.99 of its 1 s. The next
  // 0.01 s adds 0.015 and carries it past the end.
  mixer().Advance(0.26);
  EXPECT_TRUE(source->isPlaying());
  mixer().Advance(0.01);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioMixerTest, NothingPlayingGivesSilence) {
  NewSource();
  // Mix() fills its buffer with non-zero junk, so zeros here mean the mixer wrote silence and did
  // not just leave the buffer alone.
  for (float s : Mix(64, 48000)) ASSERT_EQ(s, 0.0f);
}

}  // namespace
