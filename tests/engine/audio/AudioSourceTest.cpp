/*
 * Drives sources the way a game does, frame by frame, and checks when they start, pause, end and
 * leave the mix. A source has one main voice, started by Play, and any number of one-shots beside
 * it; the tests tell them apart by the voice count and by time(), which follows the main voice
 * only. Because frames come in steps of 1/60 s, ends are checked to within one frame. Later tests
 * cover disabling, destruction, refusals, detached objects and engine shutdown, where the mixer
 * must let go of the source.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/support/EngineWith.h"
#include "engine/time/Time.h"

namespace {

using TestEngine = testing_support::EngineWith<engine::AudioSystem>;

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

// Sixty frames to the second, so 6 frames are 0.1 s and 18 are 0.3 s in the tests below.
constexpr float kFrame = 1 / 60.0f;

// Only the length matters here, as no test in this fixture looks at samples.
std::shared_ptr<AudioClip> Clip(float seconds) {
  return AudioClip::Generate({.seconds = seconds, .sampleRate = 8000});
}

// Sources played through whole engine frames and the default (null) device: nothing is
// heard, but voices move on with real time.
class AudioSourceTest : public ::testing::Test {
 protected:
  // The name matters when playing is refused, because the log line has to contain it.
  AudioSource* NewSource(const char* name = "speaker", engine::Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<AudioSource>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(kFrame);
  }

  // Runs frames until the source stops playing; the real seconds that took (-1: not within
  // `limit` seconds).
  float SecondsUntilSilent(const AudioSource& source, float limit = 5) {
    int frames = 0;
    while (source.isPlaying()) {
      // With the default limit of 5 s this gives up after 300 frames, so a voice that never ends
      // fails the test and does not hang it.
      if (++frames > limit / kFrame) return -1;
      engine_.Frame(kFrame);
    }
    return frames * kFrame;
  }

  engine::AudioMixer& mixer() { return engine::Engine::Get<engine::AudioSystem>().mixer(); }

  TestEngine engine_;
};

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthOverThePitch) {
  struct Case {
    float length;
    float pitch;
    float endsAfter;
  };
  // The expected time is length / pitch: half a second at pitch 2 takes 0.25 s, and at pitch 0.5 a
  // full second.
  const Case cases[] = {{0.5f, 1, 0.5f}, {0.5f, 2, 0.25f}, {0.5f, 0.5f, 1.0f}, {1.0f, 4, 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " s at pitch " << c.pitch);
    AudioSource* source = NewSource();
    source->clip = Clip(c.length);
    source->pitch = c.pitch;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    const float seconds = SecondsUntilSilent(*source);
    // A voice may not end early, and may be seen to end at most one frame late. The 1e-4 absorbs
    // rounding in the frame sums.
    EXPECT_GE(seconds, c.endsAfter - 1e-4f);
    EXPECT_LE(seconds, c.endsAfter + kFrame + 1e-4f);
    EXPECT_EQ(source->voiceCount(), 0);
  }
}

TEST_F(AudioSourceTest, TimeRunsInClipTime) {
  AudioSource* source = NewSource();
  source->clip = Clip(1);
  source->pitch = 2;
  source->Play();
  Frames(6);
  EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
  // Pitch takes effect on a voice that is already playing. At 0 the position stands still, yet the
  // source still counts as playing, because the end is never reached.
  source->pitch = 0;
  Frames(6);
  EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, VoicesFollowRealTimeNotGameTime) {
  AudioSource* source = NewSource();
  source->clip = Clip(0.25f);
  source->Play();
  // Game time now stands still, but the voice must still use up 0.1 s of its 0.25 s, leaving 0.15
  // s.
  engine::Time::SetTimeScale(0);
  Frames(6);
  EXPECT_NEAR(source->time(), 0.1f, 1e-3f);
  EXPECT_NEAR(SecondsUntilSilent(*source), 0.15f, kFrame + 1e-4f);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWraps) {
  AudioSource* source = NewSource();
  source->clip = Clip(0.25f);
  source->loop = true;
  source->Play();
  Frames(66);  // 1.1 s: four times round and 0.1 s into the fifth
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.1f, 1e-3f);

  // `loop` is read while the voice plays, not fixed when Play is called.
  source->loop = false;  // lets it run out at the end of this round
  EXPECT_NEAR(SecondsUntilSilent(*source), 0.15f, kFrame + 1e-4f);
}

TEST_F(AudioSourceTest, PauseHoldsTheVoicesAndUnPauseResumesThem) {
  AudioSource* source = NewSource();
  source->clip = Clip(0.5f);
  source->Play();
  source->PlayOneShot(Clip(0.3f));
  Frames(6);
  source->Pause();
  // A paused source reports that it is not playing even though its voices still exist, so
  // isPlaying() alone cannot tell a pause from an end.
  EXPECT_FALSE(source->isPlaying());
  Frames(60);
  EXPECT_NEAR(source->time(), 0.1f, 1e-3f);
  EXPECT_EQ(source->voiceCount(), 2);

  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Frames(12);  // the one-shot had 0.2 s left
  EXPECT_EQ(source->voiceCount(), 1);
  // The main voice has played 0.1 s before the pause and 0.2 s after it, which leaves 0.2 s of its
  // 0.5 s.
  EXPECT_NEAR(SecondsUntilSilent(*source), 0.2f, kFrame + 1e-4f);
}

TEST_F(AudioSourceTest, OneShotPlayedWhilePausedIsHeardAtOnce) {
  AudioSource* source = NewSource();
  source->clip = Clip(1);
  source->Play();
  source->Pause();
  // The new voice runs at once but does not release the main voice, which stays paused. Seven
  // frames are 0.117 s, just over the one-shot's 0.1 s.
  source->PlayOneShot(Clip(0.1f));
  EXPECT_TRUE(source->isPlaying());
  Frames(7);
  EXPECT_FALSE(source->isPlaying());  // only the paused main voice is left
  EXPECT_EQ(source->voiceCount(), 1);
}

TEST_F(AudioSourceTest, PlayRestartsTheMainVoiceOnly) {
  AudioSource* source = NewSource();
  source->clip = Clip(1);
  source->Play();
  source->PlayOneShot(Clip(0.75f));
  Frames(30);
  // After 30 frames both voices are at 0.5 s. Play sends the main one back to 0 and must leave the
  // one-shot its last 0.25 s, or 15 frames, so 18 more frames outlast it.
  source->Play();
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_EQ(source->voiceCount(), 2);
  Frames(18);  // the one-shot ends 0.25 s after the restart
  EXPECT_EQ(source->voiceCount(), 1);
  EXPECT_NEAR(source->time(), 0.3f, 1e-3f);
}

TEST_F(AudioSourceTest, ChangingTheClipLeavesThePlayingVoiceAlone) {
  AudioSource* source = NewSource();
  source->clip = Clip(0.2f);
  source->Play();
  // The voice keeps the clip it was started with. Following the new clip would stretch the end
  // from 0.2 s to 2 s.
  source->clip = Clip(2);
  EXPECT_NEAR(SecondsUntilSilent(*source), 0.2f, kFrame + 1e-4f);
}

TEST_F(AudioSourceTest, OneShotsKeepTheSourcePlayingUntilTheLastEnds) {
  AudioSource* source = NewSource();
  source->PlayOneShot(Clip(0.2f));
  source->PlayOneShot(Clip(0.5f));
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);  // no main voice
  // 18 frames are 0.3 s: the 0.2 s one-shot is over and the other has 0.2 s left.
  Frames(18);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->voiceCount(), 1);
  EXPECT_NEAR(SecondsUntilSilent(*source), 0.2f, kFrame + 1e-4f);
}

TEST_F(AudioSourceTest, StopEndsEveryVoice) {
  AudioSource* source = NewSource();
  source->clip = Clip(1);
  source->loop = true;
  source->Play();
  source->PlayOneShot(Clip(1));
  source->PlayOneShot(Clip(1));
  Frames(3);
  // Unlike Pause, this drops the voices altogether, looping or not, so there is no position to
  // resume from and time() returns to 0.
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->voiceCount(), 0);
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, MutedSourceEndsWhenAnUnmutedOneDoes) {
  AudioSource* loud = NewSource("loud");
  AudioSource* quiet = NewSource("quiet");
  for (AudioSource* s : {loud, quiet}) {
    s->clip = Clip(0.4f);
    s->Play();
  }
  quiet->mute = true;
  Frames(12);
  EXPECT_FLOAT_EQ(quiet->time(), loud->time());
  while (loud->isPlaying()) {
    // Checked on each frame, so a muted voice that ended early would be caught on that very frame.
    // The clip does not loop, so this ends.
    EXPECT_TRUE(quiet->isPlaying());
    Frames(1);
  }
  EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsTheSource) {
  struct Case {
    const char* how;
    std::function<void(AudioSource&)> disable;
    std::function<void(AudioSource&)> enable;
  };
  // Each way of disabling comes with its opposite, so the second half of the test can bring the
  // same source back.
  const Case cases[] = {
      {"object inactive", [](AudioSource& s) { s.gameObject()->SetActive(false); },
       [](AudioSource& s) { s.gameObject()->SetActive(true); }},
      {"component disabled", [](AudioSource& s) { s.SetEnabled(false); },
       [](AudioSource& s) { s.SetEnabled(true); }},
      {"parent inactive", [](AudioSource& s) { s.gameObject()->parent()->SetActive(false); },
       [](AudioSource& s) { s.gameObject()->parent()->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameObject* parent = GameObject::Create("parent");
    // The source sits on a child in each case, so switching off the parent can reach it through
    // the hierarchy.
    AudioSource* source = NewSource("child", &parent->transform());
    source->clip = Clip(1);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Clip(1));
    // Taken while the source is in the mix, so the checks below test its leaving and returning
    // without assuming a fixed total.
    const int before = mixer().sourceCount();

    c.disable(*source);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->voiceCount(), 0);
    EXPECT_EQ(mixer().sourceCount(), before - 1);
    Frames(2);

    c.enable(*source);  // back in the mix, silent until played again
    EXPECT_EQ(mixer().sourceCount(), before);
    EXPECT_FALSE(source->isPlaying());
    // Coming back does not revive the old voices, even a looping one, so a new Play is needed.
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Takes the child and its source along, so nothing from this case plays on into the next.
    engine_.scene().DestroyImmediate(parent);
  }
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheMix) {
  AudioSource* keep = NewSource("keep");
  AudioSource* doomed = NewSource("doomed");
  for (AudioSource* s : {keep, doomed}) {
    s->clip = Clip(1);
    s->Play();
  }
  engine_.scene().Destroy(doomed->gameObject());
  EXPECT_EQ(mixer().sourceCount(), 2);  // destruction waits for the end of the frame
  Frames(1);
  EXPECT_EQ(mixer().sourceCount(), 1);
  EXPECT_EQ(mixer().voiceCount(), 1);
  Frames(3);  // the mix must not touch the freed source
  // `keep` has played through the one frame that destroyed the other source and three more, hence
  // four.
  EXPECT_NEAR(keep->time(), 4 * kFrame, 1e-3f);

  // Here only the component goes and its object stays, so leaving the mix must not depend on the
  // object's destruction.
  engine_.scene().Destroy(keep);  // the component alone
  Frames(1);
  EXPECT_EQ(mixer().sourceCount(), 0);
}

TEST_F(AudioSourceTest, PlayingIsRefusedWhenItCannotBeHeard) {
  struct Case {
    const char* what;
    std::function<void(AudioSource&)> setUp;
    std::function<void(AudioSource&)> play;
    const char* logFragment;
  };
  // Declared before the table because some of its lambdas hold a reference to it and run later.
  const auto clip = Clip(1);
  const Case cases[] = {
      {"no clip", [](AudioSource&) {}, [](AudioSource& s) { s.Play(); }, "Play without a clip"},
      {"no one-shot clip", [](AudioSource&) {}, [](AudioSource& s) { s.PlayOneShot(nullptr); },
       "PlayOneShot without a clip"},
      {"inactive object",
       [&](AudioSource& s) {
         s.clip = clip;
         s.gameObject()->SetActive(false);
       },
       [](AudioSource& s) { s.Play(); }, "cannot Play"},
      {"disabled component", [](AudioSource& s) { s.SetEnabled(false); },
       [&](AudioSource& s) { s.PlayOneShot(clip); }, "cannot PlayOneShot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource* source = NewSource("refuser");
    c.setUp(*source);
    // Opened after the set-up, so the lines it holds come from the play call alone.
    engine::LogCapture log;
    c.play(*source);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->voiceCount(), 0);
    EXPECT_TRUE(log.Contains(c.logFragment));
    EXPECT_TRUE(log.Contains("refuser"));
    engine_.scene().DestroyImmediate(source->gameObject());
  }
}

TEST_F(AudioSourceTest, SourceOnATemplateIsSilentUntilAdopted) {
  auto detached = GameObject::MakeDetached("template");
  AudioSource* source = detached->AddComponent<AudioSource>();
  source->clip = Clip(1);
  engine::LogCapture log;
  // The object is not part of the scene yet, so its source has not joined the mix and Play has no
  // effect. The call is not remembered either: after adoption Play is needed again.
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer().sourceCount(), 0);

  // The scene takes over the same object, so `source` still points to the live component
  // afterwards.
  engine_.scene().Adopt(std::move(detached));
  EXPECT_EQ(mixer().sourceCount(), 1);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
}

TEST(AudioSourceEngineTest, EngineTornDownWhilePlaying) {
  // The scene goes before the audio system; a second engine starts with an empty mix.
  for (int run = 0; run < 2; ++run) {
    TestEngine engine;
    EXPECT_EQ(engine::Engine::Get<engine::AudioSystem>().mixer().sourceCount(), 0);
    AudioSource* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->clip = Clip(1);
    source->loop = true;
    source->Play();
    // Leaves a looping main voice and a one-shot of the same clip running when the engine goes out
    // of scope at the end of the round, so teardown has to cope with live voices.
    source->PlayOneShot(source->clip);
    engine.Frame(kFrame);
  }
}

}  // namespace
