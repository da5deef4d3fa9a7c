/*
 * Checks the preset vibration patterns as plain data, then how the static Haptics calls pass a
 * pattern on to whichever device is set. The routing tests share one shape: a TestEngine lives for
 * a scope, a device is handed over through SetDevice, and the raw pointer that comes back is kept
 * to read what arrived. Play's result says whether the pattern was passed on, and several tests
 * compare it with the device's own record. The device and the mute switch last only as long as
 * their engine, so each of these tests builds its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/RecordingHapticsDevice.h"
#include "engine/support/EngineWith.h"
#include "engine/time/Time.h"

namespace {

using TestEngine = testing_support::EngineWith<engine::HapticsSystem>;

using engine::HapticPattern;
using engine::HapticPreset;
using engine::Haptics;
using engine::HapticType;

// The preset tests loop over this list, so a HapticType left out of it goes unchecked there
// without any failure.
const HapticType kAllTypes[] = {
    HapticType::Selection,   HapticType::Success,     HapticType::Warning,
    HapticType::Failure,     HapticType::LightImpact, HapticType::MediumImpact,
    HapticType::HeavyImpact, HapticType::RigidImpact, HapticType::SoftImpact,
};

// Starts from 0, so a pattern without pulses gives 0.
float Strongest(const HapticPattern& p) {
  float top = 0;
  for (const auto& pulse : p.pulses) top = std::max(top, pulse.intensity);
  return top;
}

// A pulse of zero intensity is a pause and is not counted: on, pause, on is three pulses but two
// taps.
int Taps(const HapticPattern& p) {
  return static_cast<int>(std::count_if(p.pulses.begin(), p.pulses.end(),
                                        [](const auto& pulse) { return pulse.intensity > 0; }));
}

TEST(HapticPresetTest, EveryPresetIsAShortWellFormedVibration) {
  for (HapticType type : kAllTypes) {
    const HapticPattern& p = HapticPreset(type);
    SCOPED_TRACE(engine::ToString(type));
    EXPECT_EQ(p.name, engine::ToString(type));
    // Must stop the test here, since front() and back() below are undefined on an empty vector.
    ASSERT_FALSE(p.pulses.empty());
    EXPECT_GT(p.pulses.front().intensity, 0.0f);  // starts at once
    EXPECT_GT(p.pulses.back().intensity, 0.0f);   // no trailing pause
    for (const auto& pulse : p.pulses) {
      EXPECT_GT(pulse.durationMs, 0.0f);
      // Zero is allowed, unlike for the first and last pulse, because pauses separate the taps.
      EXPECT_GE(pulse.intensity, 0.0f);
      EXPECT_LE(pulse.intensity, 1.0f);
    }
    EXPECT_LE(p.durationMs(), 400.0f);  // feedback, not an alarm
  }
}

// Strengths are only compared with each other, so presets can be retuned as long as selection <
// light < medium < heavy and soft < rigid still hold.
TEST(HapticPresetTest, PresetsFeelTheWayTheirNamesSay) {
  const auto& light = HapticPreset(HapticType::LightImpact);
  const auto& medium = HapticPreset(HapticType::MediumImpact);
  const auto& heavy = HapticPreset(HapticType::HeavyImpact);
  const auto& soft = HapticPreset(HapticType::SoftImpact);
  const auto& rigid = HapticPreset(HapticType::RigidImpact);
  EXPECT_LT(Strongest(light), Strongest(medium));
  EXPECT_LT(Strongest(medium), Strongest(heavy));
  EXPECT_LT(Strongest(soft), Strongest(rigid));
  EXPECT_GT(soft.durationMs(), rigid.durationMs());
  EXPECT_LT(Strongest(HapticPreset(HapticType::Selection)), Strongest(light));
  for (HapticType impact :
       {HapticType::LightImpact, HapticType::MediumImpact, HapticType::HeavyImpact,
        HapticType::SoftImpact, HapticType::RigidImpact, HapticType::Selection}) {
    EXPECT_EQ(Taps(HapticPreset(impact)), 1) << engine::ToString(impact);
  }
  EXPECT_EQ(Taps(HapticPreset(HapticType::Success)), 2);
  EXPECT_EQ(Taps(HapticPreset(HapticType::Warning)), 2);
  EXPECT_EQ(Taps(HapticPreset(HapticType::Failure)), 3);
}

TEST(HapticPresetTest, NoTwoPresetsAreTheSame) {
  for (HapticType a : kAllTypes) {
    for (HapticType b : kAllTypes) {
      if (a == b) continue;
      // Compares the pulses alone: the names differ anyway and would hide two presets that feel
      // the same.
      EXPECT_NE(HapticPreset(a).pulses, HapticPreset(b).pulses)
          << engine::ToString(a) << " and " << engine::ToString(b);
    }
  }
}

TEST(HapticsTest, PlayedPresetsReachTheDeviceInOrder) {
  TestEngine engine;
  // The engine side takes ownership; the downcast is sound because the returned pointer is the
  // object just made.
  auto* device = static_cast<engine::RecordingHapticsDevice*>(
      Haptics::SetDevice(std::make_unique<engine::RecordingHapticsDevice>()));
  ASSERT_EQ(Haptics::device(), device);

  // A level as the game plays it: land, leave, perfect, land, fall.
  const HapticType played[] = {HapticType::SoftImpact, HapticType::LightImpact, HapticType::Success,
                               HapticType::SoftImpact, HapticType::Failure};
  for (HapticType type : played) EXPECT_TRUE(Haptics::Play(type));
  const HapticPattern custom{"buzz", {{100, 0.2f}}};
  EXPECT_TRUE(Haptics::Play(custom));

  // Five presets and the custom pattern make 6. A shorter record must end the test before the loop
  // indexes into it.
  ASSERT_EQ(device->played().size(), std::size(played) + 1);
  for (std::size_t i = 0; i < std::size(played); ++i) {
    EXPECT_EQ(device->played()[i], HapticPreset(played[i])) << i;
  }
  EXPECT_EQ(device->played().back(), custom);
}

TEST(HapticsTest, WithoutADeviceNothingHappens) {
  // These two checks have to run before the engine below is built.
  EXPECT_EQ(Haptics::device(), nullptr);  // no engine at all
  EXPECT_FALSE(Haptics::Play(HapticType::HeavyImpact));

  TestEngine engine;
  EXPECT_EQ(Haptics::device(), nullptr);  // none by default
  EXPECT_FALSE(Haptics::Play(HapticType::Success));

  Haptics::SetDevice(std::make_unique<engine::RecordingHapticsDevice>());
  // SetDevice returns the device now in place, so clearing it gives null.
  EXPECT_EQ(Haptics::SetDevice(nullptr), nullptr);
  EXPECT_FALSE(Haptics::Play(HapticType::Selection));
  // Nothing is expected of this frame except that it runs through with no device to update.
  engine.Frame(1 / 60.0f);
}

TEST(HapticsTest, ANewEngineStartsWithoutADevice) {
  {
    // The inner scope destroys this engine, device included, before the second one is built.
    TestEngine first;
    Haptics::SetDevice(std::make_unique<engine::RecordingHapticsDevice>());
    EXPECT_TRUE(Haptics::Play(HapticType::Warning));
  }
  TestEngine second;
  EXPECT_EQ(Haptics::device(), nullptr);
  EXPECT_FALSE(Haptics::Play(HapticType::Warning));
}

// Counts what a device is asked to do.
struct StoppableDevice : engine::HapticsDevice {
  void Play(const HapticPattern& pattern) override { played.push_back(pattern); }
  void Stop() override { ++stops; }
  std::vector<HapticPattern> played;
  int stops = 0;
};

TEST(HapticsTest, WhileMutedNoDeviceIsHandedAPattern) {
  TestEngine engine;
  auto* device =
      static_cast<StoppableDevice*>(Haptics::SetDevice(std::make_unique<StoppableDevice>()));
  EXPECT_TRUE(Haptics::Play(HapticType::Success));
  Haptics::SetMuted(true);
  EXPECT_TRUE(Haptics::muted());
  EXPECT_EQ(device->stops, 1);  // the vibration under way ends with the switch
  EXPECT_FALSE(Haptics::Play(HapticType::Success));
  EXPECT_FALSE(Haptics::Play(HapticPattern{"buzz", {{100, 0.2f}}}));
  // The one pattern is from before muting; neither muted call added to it.
  EXPECT_EQ(device->played.size(), 1u);
  // A device set while muted stays silent too.
  auto* later =
      static_cast<StoppableDevice*>(Haptics::SetDevice(std::make_unique<StoppableDevice>()));
  EXPECT_FALSE(Haptics::Play(HapticType::LightImpact));
  EXPECT_TRUE(later->played.empty());
  Haptics::SetMuted(false);
  EXPECT_TRUE(Haptics::Play(HapticType::LightImpact));
  // One, not two: the pattern refused while muted was dropped, not kept for later.
  EXPECT_EQ(later->played.size(), 1u);
}

TEST(HapticsTest, ANewEngineStartsUnmuted) {
  {
    TestEngine first;
    Haptics::SetMuted(true);
  }
  EXPECT_FALSE(Haptics::muted());  // no engine at all
  TestEngine second;
  EXPECT_FALSE(Haptics::muted());
}

// Counts the real time a device is given.
struct ClockedDevice : engine::HapticsDevice {
  void Play(const HapticPattern&) override {}
  void Update(float realSeconds) override {
    seconds += realSeconds;
    ++updates;
  }
  float seconds = 0;
  // Kept beside the sum because a single update of 0.1 s would give the same seconds as six short
  // ones.
  int updates = 0;
};

TEST(HapticsTest, DeviceIsGivenRealTimeEveryFrame) {
  TestEngine engine;
  auto* device = static_cast<ClockedDevice*>(Haptics::SetDevice(std::make_unique<ClockedDevice>()));
  // With game time stopped, only real time can make the device's seconds grow.
  engine::Time::SetTimeScale(0);
  for (int i = 0; i < 6; ++i) engine.Frame(1 / 60.0f);
  EXPECT_EQ(device->updates, 6);
  // 6 frames of 1/60 s make 0.1 s; the tolerance covers float rounding in the sum.
  EXPECT_NEAR(device->seconds, 0.1f, 1e-5f);
}

}  // namespace
