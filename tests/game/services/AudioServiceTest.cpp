/*
 * Runs AudioService on a whole engine and checks how it plays, mutes, refuses and remembers.
 * AudioRun starts the game's services over a given preference store and registers two generated
 * clips; a test then calls RegisterAudios to make clips and groups known to the service. Sounds
 * advance only as frames are run, so tests step time to let effects end. Two runs on one store,
 * one after the other, stand for a restart. Refusals are checked by their return value and by
 * their exact log lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/core/Dbg.h"
#include "game/core/GameServices.h"
#include "game/core/ServiceLocator.h"
#include "game/services/AudioService.h"
#include "support/GameEngine.h"
#include "support/LoggableScope.h"
#include "support/MemoryPrefs.h"

namespace {

using game::AudioService;

using testing_support::LoggableScope;

constexpr const char* kPop = "Sounds/Pop";
constexpr const char* kChime = "Sounds/Chime";
constexpr float kFrame = 1 / 60.0f;

// The form in which the refusals are logged; tests compare whole lines, so prefix and colour have
// to match too.
std::string Yellow(const std::string& message) {
  return "<color=#FFFF00>[AudioService] : " + message + "</color>";
}

// The whole game's services on an engine whose preferences live in `storage`, so that a second
// run on the same storage is a restart of the game.
struct AudioRun {
  // The engine is a member and so exists before the services start. The clips come after that
  // start, which is early enough because a test's own RegisterAudios call looks them up later.
  explicit AudioRun(std::shared_ptr<engine::PrefsEntries> storage)
      : engine(Options(std::move(storage))) {
    game::GameServices::Initialize();
    // Half a second at pitch 1.
    engine::Resources::RegisterAsset<engine::AudioClip>(
        kPop, engine::AudioClip::Generate({.name = "pop", .seconds = 0.5f}));
    // Four times as long as the pop, so a test can have one source still busy after another has
    // gone idle.
    engine::Resources::RegisterAsset<engine::AudioClip>(
        kChime, engine::AudioClip::Generate({.name = "chime", .frequency = 880, .seconds = 2}));
  }

  static engine::EngineOptions Options(std::shared_ptr<engine::PrefsEntries> storage) {
    engine::EngineOptions options = testing_support::MemoryPrefsOptions(std::move(storage));
    // A fixed seed keeps the engine's random draws the same from one run to the next.
    options.seed = 7;
    return options;
  }

  // Goes through the static locator, not through this object, so two runs should not be alive at
  // the same time.
  AudioService& audio() { return game::ServiceLocator::GetService<AudioService>(); }
  // Steps whole frames until the time is reached, so 0.5 s takes about 30 frames and may overshoot
  // by part of one. Durations in the tests leave room for that.
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) engine.Frame(kFrame);
  }

  testing_support::GameEngine engine;
};

class AudioServiceTest : public testing::Test {
 protected:
  AudioServiceTest() : run_(storage_) {}
  AudioService& audio() { return run_.audio(); }

  // Has to stay above run_: members are built in declaration order, and run_ is given this store
  // in its constructor.
  std::shared_ptr<engine::PrefsEntries> storage_ = std::make_shared<engine::PrefsEntries>();
  AudioRun run_;
};

TEST_F(AudioServiceTest, StartsWithTheAudioPlayerAndTwoSourcesThatSurviveSceneLoads) {
  engine::GameObject* player = audio().audioPlayerGO();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->name(), "Audio Player");
  ASSERT_NE(audio().musicAudioSource(), nullptr);
  ASSERT_EQ(audio().effectAudioSources().size(), 1u);
  // Music and effects must not share a source, or muting or stopping one kind would act on the
  // other.
  EXPECT_NE(audio().effectAudioSources()[0], audio().musicAudioSource());
  EXPECT_EQ(audio().effectAudioSources()[0]->gameObject(), player);
  EXPECT_FALSE(audio().IsMusicMuted());
  EXPECT_FALSE(audio().IsEffectsMuted());

  run_.engine.scene().LoadEmpty();
  // The same object is found, not a new one of the same name, so source pointers taken before a
  // scene load stay usable.
  EXPECT_EQ(run_.engine.scene().FindByName("Audio Player"), player);
}

// Each mute flag: set in one run, read back in the next, refusing its kind of play there.
struct MuteCase {
  const char* name;
  const char* key;
  // Holds a pointer to a member function; std::function then takes the service as its first
  // argument.
  std::function<bool(AudioService&, bool)> mute;
  std::function<bool(AudioService&)> isMuted;
  // Asks for the flag of the other kind, to show that the two are stored apart.
  std::function<bool(AudioService&)> isOtherMuted;
  std::function<bool(AudioService&)> play;
  std::string refusal;
};

TEST(AudioServiceRestartTest, AMuteFlagSurvivesARestartAndRefusesPlays) {
  const MuteCase cases[] = {
      {"effects", "effects_muted", &AudioService::MuteEffects, &AudioService::IsEffectsMuted,
       &AudioService::IsMusicMuted, [](AudioService& a) { return a.PlayEffect(kPop, 1, 1); },
       Yellow("Effects are muted but you are still trying to play it")},
      {"music", "music_muted", &AudioService::MuteMusic, &AudioService::IsMusicMuted,
       &AudioService::IsEffectsMuted, [](AudioService& a) { return a.PlayMusic(kPop, 1); },
       Yellow("Music is muted but you are still trying to play it")},
  };
  for (const MuteCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto storage = std::make_shared<engine::PrefsEntries>();
    {
      AudioRun first(storage);
      // Registered so that the refusal below can only come from the mute, not from an unknown
      // clip.
      first.audio().RegisterAudios({kPop}, std::nullopt);
      EXPECT_TRUE(c.mute(first.audio(), true));
      EXPECT_TRUE(c.isMuted(first.audio()));
      EXPECT_FALSE(c.play(first.audio()));
    }
    // Written through at once, as JSON text.
    ASSERT_EQ(storage->count(c.key), 1u);
    // std::get also checks the type: it throws if the entry holds something other than a string.
    EXPECT_EQ(std::get<std::string>(storage->at(c.key)), "true");

    // The first run has ended with its block, so only the shared storage carries anything over to
    // this one.
    AudioRun restarted(storage);
    restarted.audio().RegisterAudios({kPop}, std::nullopt);
    EXPECT_TRUE(c.isMuted(restarted.audio()));
    EXPECT_FALSE(c.isOtherMuted(restarted.audio()));
    // The flags are not applied to the sources at start: the refusal is what keeps it quiet.
    EXPECT_FALSE(restarted.audio().musicAudioSource()->mute);
    EXPECT_FALSE(restarted.audio().effectAudioSources()[0]->mute);

    LoggableScope loggable;
    // Capturing starts after the restart, which keeps the start-up lines out of the exact
    // comparison below.
    engine::LogCapture capture;
    EXPECT_FALSE(c.play(restarted.audio()));
    EXPECT_EQ(capture.lines(), std::vector<std::string>{c.refusal});
    EXPECT_FALSE(restarted.audio().musicAudioSource()->isPlaying());
    EXPECT_FALSE(restarted.audio().effectAudioSources()[0]->isPlaying());

    // Unmuting is stored too and lets plays through again.
    EXPECT_TRUE(c.mute(restarted.audio(), false));
    EXPECT_EQ(std::get<std::string>(storage->at(c.key)), "false");
    // The same call that was refused above now succeeds, with nothing changed but the flag.
    EXPECT_TRUE(c.play(restarted.audio()));
  }
}

TEST_F(AudioServiceTest, MutingSetsTheMuteOfTheSourcesOfItsKind) {
  audio().RegisterAudios({kPop}, std::nullopt);
  ASSERT_TRUE(audio().PlayEffect(kPop, 1, 1.0f));
  // The first source is still playing at pitch 1.0, so another pitch needs a source of its own;
  // muting then has two to reach.
  ASSERT_TRUE(audio().PlayEffect(kPop, 1, 1.5f));  // a second effect source
  ASSERT_EQ(audio().effectAudioSources().size(), 2u);

  audio().MuteEffects(true);
  for (engine::AudioSource* source : audio().effectAudioSources()) EXPECT_TRUE(source->mute);
  EXPECT_FALSE(audio().musicAudioSource()->mute);

  audio().MuteMusic(true);
  EXPECT_TRUE(audio().musicAudioSource()->mute);
  // Music was muted in between, so this also shows that unmuting effects leaves the music source
  // muted.
  audio().MuteEffects(false);
  for (engine::AudioSource* source : audio().effectAudioSources()) EXPECT_FALSE(source->mute);
  EXPECT_TRUE(audio().musicAudioSource()->mute);
}

TEST_F(AudioServiceTest, EffectsShareASourceAtTheSamePitchAndReuseIdleOnes) {
  audio().RegisterAudios({kPop}, std::nullopt);
  // A reference to the service's own list, so the size checks below see sources added later.
  const auto& sources = audio().effectAudioSources();
  // The list holds pointers, so this one stays valid when the list grows.
  engine::AudioSource* first = sources[0];

  ASSERT_TRUE(audio().PlayEffect(kPop, 0.8f, 1.0f));
  run_.Seconds(0.1f);
  ASSERT_TRUE(first->isPlaying());
  ASSERT_TRUE(audio().PlayEffect(kPop, 0.8f, 1.0f));
  EXPECT_EQ(sources.size(), 1u);
  // Pitch belongs to the source, so effects of equal pitch can sound together on one; the count of
  // two voices shows the first was not cut off.
  EXPECT_EQ(first->voiceCount(), 2) << "the second effect overlaps the first on one source";

  // Pitch 1.2 cannot go on the busy source without changing the two effects sounding at 1.0.
  ASSERT_TRUE(audio().PlayEffect(kPop, 0.8f, 1.2f));
  ASSERT_EQ(sources.size(), 2u);
  engine::AudioSource* second = sources[1];
  EXPECT_FLOAT_EQ(second->pitch, 1.2f);
  EXPECT_FLOAT_EQ(first->pitch, 1.0f);
  EXPECT_TRUE(second->isPlaying());
  EXPECT_FALSE(second->mute);

  // Of the effects started at 0.1 s, the one at pitch 1.0 ends last, at about 0.6 s; the clock now
  // stands at about 0.8 s.
  run_.Seconds(0.7f);  // every effect has ended
  ASSERT_FALSE(first->isPlaying());
  ASSERT_TRUE(audio().PlayEffect(kPop, 0.8f, 1.7f));
  EXPECT_EQ(sources.size(), 2u) << "an idle source takes any pitch";
  // Both sources are idle here, and the earlier one in the list is taken and given the new pitch.
  EXPECT_FLOAT_EQ(first->pitch, 1.7f);
  EXPECT_TRUE(first->isPlaying());
}

TEST_F(AudioServiceTest, AnIdleSourceAfterABusyOneIsTakenBeforeMakingANewOne) {
  audio().RegisterAudios({kPop, kChime}, std::nullopt);
  const auto& sources = audio().effectAudioSources();
  ASSERT_TRUE(audio().PlayEffect(kChime, 1, 1.0f));  // 2 s on the first source
  // The length is 0.5 s divided by the pitch: 0.5 / 1.5 = 0.33 s.
  ASSERT_TRUE(audio().PlayEffect(kPop, 1, 1.5f));    // 0.33 s on a second one
  ASSERT_EQ(sources.size(), 2u);
  run_.Seconds(0.5f);
  ASSERT_TRUE(sources[0]->isPlaying());
  ASSERT_FALSE(sources[1]->isPlaying());

  // Pitch 0.9 matches neither source, so the search has to pass the busy first one and go on to
  // the idle second instead of stopping early.
  ASSERT_TRUE(audio().PlayEffect(kPop, 1, 0.9f));
  EXPECT_EQ(sources.size(), 2u);
  EXPECT_FLOAT_EQ(sources[1]->pitch, 0.9f);
  EXPECT_FLOAT_EQ(sources[0]->pitch, 1.0f);
}

TEST_F(AudioServiceTest, MusicLoopsOnItsSourceAndAnswersItsControls) {
  audio().RegisterAudios({kPop, kChime}, std::nullopt);
  engine::AudioSource* music = audio().musicAudioSource();

  ASSERT_TRUE(audio().PlayMusic(kPop, 0.4f));
  ASSERT_NE(music->clip, nullptr);
  EXPECT_EQ(music->clip->name(), "pop");
  EXPECT_FLOAT_EQ(music->volume, 0.4f);
  EXPECT_TRUE(music->loop);
  // More than two lengths of the half-second clip, so a single play would long have ended.
  run_.Seconds(1.2f);  // past the clip's end: it loops
  EXPECT_TRUE(music->isPlaying());

  EXPECT_TRUE(audio().PlayMusic(kChime, 0.6f));
  EXPECT_EQ(music->clip->name(), "chime") << "a new track replaces the playing one";
  // One voice, unlike overlapping effects: the old track stops when the new one starts.
  EXPECT_EQ(music->voiceCount(), 1);

  EXPECT_TRUE(audio().PauseMusic());
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(audio().UnPauseMusic());
  // Resuming needs no new PlayMusic call; the source keeps its clip while paused.
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(audio().StopMusic());
  EXPECT_FALSE(music->isPlaying());
  for (engine::AudioSource* source : audio().effectAudioSources()) {
    EXPECT_FALSE(source->isPlaying()) << "music never plays on an effect source";
  }
}

TEST_F(AudioServiceTest, UnregisteredClipsAreRefusedWithTheirLogLines) {
  LoggableScope loggable;
  engine::LogCapture capture;
  // A key with no asset behind it logs an error and is left out, while the other key in the same
  // call is still registered.
  audio().RegisterAudios({kPop, "Sounds/Gone"}, std::nullopt);
  EXPECT_TRUE(audio().HasClip(kPop));
  EXPECT_FALSE(audio().HasClip("Sounds/Gone"));

  EXPECT_FALSE(audio().PlayEffect("Sounds/Gone", 1, 1));
  EXPECT_FALSE(audio().PlayMusic("Sounds/Else", 1));
  const std::vector<std::string> expected = {
      "<color=#FF0000>[AudioService] : Audio file can not found: Sounds/Gone</color>",
      Yellow("Audio Clips does not contain a clip with the key : Sounds/Gone"),
      Yellow("Audio Clips does not contain a clip with the key : Sounds/Else"),
  };
  // The whole list is compared, so this also proves that the HasClip calls log nothing. The first
  // line comes from registering, the other two from the refused plays.
  EXPECT_EQ(capture.lines(), expected);
  EXPECT_FALSE(audio().musicAudioSource()->isPlaying());
  EXPECT_FALSE(audio().effectAudioSources()[0]->isPlaying());
}

TEST_F(AudioServiceTest, GroupsPlayThroughPlayEffectAndAnswerForTheGroupAlone) {
  // Neither clip of "lost" is registered, so the group can be found while playing from it still
  // fails.
  audio().RegisterAudios({kPop}, AudioService::AudioGroups{
                                     {"pops", {kPop}}, {"lost", {"Sounds/LostA", "Sounds/LostB"}}});
  LoggableScope loggable;
  engine::LogCapture capture;

  // The group exists, so the answer is true even though its clip is not registered.
  EXPECT_TRUE(audio().PlayEffectFromGroup("lost", 1, 1, 1));
  EXPECT_EQ(capture.lines(),
            std::vector<std::string>{
                Yellow("Audio Clips does not contain a clip with the key : Sounds/LostB")});
  capture.Clear();
  EXPECT_TRUE(audio().PlayRandomEffectFromGroup("lost", 1, 1));
  // The text stops before the last letter, so it matches whichever of the two clips was picked.
  EXPECT_EQ(capture.Count("Audio Clips does not contain a clip with the key : Sounds/Lost"), 1);

  // Index 0 of the one-clip group; the idle first source takes pitch 1.3, just as with a direct
  // PlayEffect.
  EXPECT_TRUE(audio().PlayEffectFromGroup("pops", 0, 1, 1.3f));
  EXPECT_TRUE(audio().effectAudioSources()[0]->isPlaying());
  EXPECT_FLOAT_EQ(audio().effectAudioSources()[0]->pitch, 1.3f);

  capture.Clear();
  EXPECT_FALSE(audio().PlayEffectFromGroup("nope", 0, 1, 1));
  EXPECT_FALSE(audio().PlayRandomEffectFromGroup("nope", 1, 1));
  // Muted only now, so the two refusals above come from the missing group alone. Under a mute the
  // group calls answer false and log their own message, which names the group and not the clip.
  audio().MuteEffects(true);
  EXPECT_FALSE(audio().PlayEffectFromGroup("pops", 0, 1, 1));
  EXPECT_FALSE(audio().PlayRandomEffectFromGroup("pops", 1, 1));
  const std::string muted =
      Yellow("Effects are muted but you are still trying to play one with from the group : pops");
  const std::vector<std::string> expected = {
      Yellow("Audio Groups does not contain a group with the key : nope"),
      Yellow("Audio Groups does not contain a group with the key : nope"),
      muted,
      muted,
  };
  EXPECT_EQ(capture.lines(), expected);
}

TEST_F(AudioServiceTest, ARandomGroupPickReachesEveryClipOfTheGroup) {
  // No clip is registered, so each pick makes no sound but logs a refusal naming the key that was
  // drawn.
  audio().RegisterAudios({}, AudioService::AudioGroups{{"three", {"A", "B", "C"}}});
  LoggableScope loggable;
  engine::LogCapture capture;
  for (int i = 0; i < 200; ++i) audio().PlayRandomEffectFromGroup("three", 1, 1);
  int total = 0;
  for (const char* key : {"A", "B", "C"}) {
    // The closing tag marks the end of the key, so a longer key beginning with the same letter
    // would not be counted.
    const int picks = capture.Count(std::string("with the key : ") + key + "</color>");
    EXPECT_GT(picks, 30) << key;  // about 67 each
    total += picks;
  }
  // Every call logged exactly one of the three keys, so no pick fell outside the group.
  EXPECT_EQ(total, 200);
}

TEST_F(AudioServiceTest, WithoutAGroupTableEveryGroupOperationIsRefused) {
  // The start-up registration gives an empty table; a missing table does the same.
  for (const bool startUpTable : {true, false}) {
    SCOPED_TRACE(startUpTable ? "start-up table" : "no table");
    // On the second pass kPop is a registered clip, yet it is still refused below as a group key:
    // clips and groups are looked up separately.
    if (!startUpTable) audio().RegisterAudios({kPop}, std::nullopt);
    EXPECT_TRUE(audio().audioGroups().empty());
    LoggableScope loggable;
    engine::LogCapture capture;
    EXPECT_FALSE(audio().PlayRandomEffectFromGroup(kPop, 1, 1));
    EXPECT_FALSE(audio().PlayEffectFromGroup(kPop, 0, 1, 1));
    EXPECT_EQ(capture.Count("Audio Groups does not contain a group with the key : Sounds/Pop"), 2);
  }
}

}  // namespace
