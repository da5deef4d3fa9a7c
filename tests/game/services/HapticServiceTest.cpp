/*
 * Drives the haptic service through a real engine and counts what a recorder receives in place of
 * a device. The fixture tests cover plain presets and the time threshold, which moves only as
 * frames are run. The switch test instead builds two engines in turn over one shared set of
 * preference entries, so that the second stands for the next run of the game.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "game/core/GameServices.h"
#include "game/core/ServiceLocator.h"
#include "game/services/HapticService.h"
#include "support/GameEngine.h"
#include "support/HapticsRecorder.h"

namespace {

class HapticServiceTest : public testing::Test {
 protected:
  void SetUp() override { game::GameServices::Initialize(); }
  game::HapticService& haptics() { return game::ServiceLocator::GetService<game::HapticService>(); }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine_.Frame(dt);
  }
  // Declared before the recorder, so the engine is built first and destroyed last; SetUp runs once
  // both exist.
  testing_support::GameEngine engine_;
  testing_support::HapticsRecorder recorder_;
};

// No frame runs between the calls or before the count, so neither preset may wait for an update.
TEST_F(HapticServiceTest, PresetsReachTheDeviceAtOnce) {
  haptics().DoHaptic(engine::HapticType::SoftImpact);
  haptics().DoHaptic(engine::HapticType::Success);
  ASSERT_EQ(recorder_.played().size(), 2u);
}

TEST_F(HapticServiceTest, TheThresholdLetsOnePlayPerTenthOfASecond) {
  Frames(1, 0.02f);  // the timer starts at 0 and falls below it after a frame
  haptics().HapticWithTimeThreshold(engine::HapticType::LightImpact);
  Frames(5, 0.01f);  // 0.05 s later
  haptics().HapticWithTimeThreshold(engine::HapticType::LightImpact);
  EXPECT_EQ(recorder_.played().size(), 1u);
  Frames(5, 0.01f);  // 0.1 s in all: exactly the threshold is not enough
  haptics().HapticWithTimeThreshold(engine::HapticType::LightImpact);
  EXPECT_EQ(recorder_.played().size(), 1u);
  // Now 0.11 s after the play that counted. The refused calls at 0.05 s and 0.1 s must not restart
  // the wait, or this one would be refused too.
  Frames(1, 0.01f);
  haptics().HapticWithTimeThreshold(engine::HapticType::LightImpact);
  EXPECT_EQ(recorder_.played().size(), 2u);
}

// The player's switch, as the settings keep it: stored, and read back by the next run.
TEST(HapticServiceSwitchTest, AStoredSwitchSilencesEveryVibrationUntilTurnedBackOn) {
  auto stored = std::make_shared<engine::PrefsEntries>();
  const auto makeEngine = [&stored] {
    engine::EngineOptions options;
    // Each engine owns its own backend, but the entries are shared and outlive both.
    options.prefsBackend = std::make_unique<engine::MemoryPrefsBackend>(stored);
    return std::make_unique<testing_support::GameEngine>(std::move(options));
  };
  {
    auto engine = makeEngine();
    game::GameServices::Initialize();
    testing_support::HapticsRecorder recorder;
    auto& haptics = game::ServiceLocator::GetService<game::HapticService>();
    EXPECT_FALSE(haptics.IsVibrationMuted());  // on for a new player
    haptics.MuteVibration(true);
    haptics.DoHaptic(engine::HapticType::Success);
    EXPECT_TRUE(recorder.played().empty());
  }
  // Saved at once: a run killed right after the switch keeps it.
  ASSERT_TRUE(stored->count("vibration_muted"));
  {
    auto engine = makeEngine();
    game::GameServices::Initialize();
    testing_support::HapticsRecorder recorder;
    auto& haptics = game::ServiceLocator::GetService<game::HapticService>();
    EXPECT_TRUE(haptics.IsVibrationMuted());
    EXPECT_TRUE(engine::Haptics::muted());
    haptics.DoHaptic(engine::HapticType::SoftImpact);
    EXPECT_TRUE(recorder.played().empty());
    haptics.MuteVibration(false);
    haptics.DoHaptic(engine::HapticType::SoftImpact);
    // One, not two: the call made while muted is dropped, not held back and played later.
    EXPECT_EQ(recorder.Count(engine::HapticType::SoftImpact), 1);
  }
}

}  // namespace
