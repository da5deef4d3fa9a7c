// Controller rumble: what the motor is told as a pattern plays, and the quiet path without a
// controller.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/haptics/HapticPattern.h"
#include "engine/haptics/Haptics.h"
#include "platform/desktop/RumbleDriver.h"
#include "platform/desktop/SdlRumbleHapticsDevice.h"
#include "support/GameEngine.h"

namespace {

using platform::RumbleDriver;

struct Command {
  float intensity;
  std::uint32_t holdMs;
  bool operator==(const Command&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Command& c) {
  return out << "(" << c.intensity << ", " << c.holdMs << " ms)";
}

// Plays `pattern` through a driver in steps of `stepSeconds` and returns what the motor was
// told at each step (an empty list for a step that told it nothing).
std::vector<std::vector<Command>> Drive(const engine::HapticPattern& pattern, float stepSeconds,
                                        int steps) {
  std::vector<std::vector<Command>> told(static_cast<std::size_t>(steps));
  std::size_t step = 0;
  RumbleDriver driver([&](float intensity, std::uint32_t holdMs) {
    told[step].push_back({intensity, holdMs});
  });
  driver.Play(pattern);
  for (; step < told.size(); ++step) driver.Update(stepSeconds);
  return told;
}

constexpr std::uint32_t kHold = RumbleDriver::kHoldMs;

TEST(RumbleDriverTest, MotorFollowsThePatternAndIsToldOnlyOfChanges) {
  // Success: 15 ms at 0.5, 70 ms pause, 25 ms at 1, felt in frames of 16 ms.
  const auto told = Drive(engine::HapticPreset(engine::HapticType::Success), 0.016f, 9);
  const std::vector<std::vector<Command>> want{
      {{0.5f, kHold}},  // 0-16 ms: the first tap
      {{0, 0}},         // 16-32: the pause
      {},
      {},               // still the pause
      {},               // 64-80
      {{1.0f, kHold}},  // 80-96: the second tap starts at 85
      {},               // 96-112: still it
      {{0, 0}},         // ended
      {},
  };
  EXPECT_EQ(told, want);
}

TEST(RumbleDriverTest, LongPulseIsRenewedBeforeTheMotorLetsGo) {
  const engine::HapticPattern hum{"Hum", {{500, 0.8f}}};
  const auto told = Drive(hum, 0.05f, 12);
  std::vector<std::vector<Command>> want(12);
  for (int step : {0, 2, 4, 6, 8}) want[static_cast<std::size_t>(step)] = {{0.8f, kHold}};
  want[10] = {{0, 0}};
  EXPECT_EQ(told, want);
}

TEST(RumbleDriverTest, NewPatternCutsTheOldOneShort) {
  std::vector<Command> told;
  RumbleDriver driver([&](float i, std::uint32_t ms) { told.push_back({i, ms}); });
  driver.Play({"Long", {{1000, 0.3f}}});
  driver.Update(0.016f);
  driver.Play(engine::HapticPreset(engine::HapticType::HeavyImpact));  // 25 ms at 1
  driver.Update(0.016f);
  driver.Update(0.016f);
  driver.Update(0.016f);
  EXPECT_EQ(told, (std::vector<Command>{{0.3f, kHold}, {1.0f, kHold}, {0, 0}}));
}

TEST(RumbleDriverTest, StopLetsTheMotorGoAtTheNextFrame) {
  std::vector<Command> told;
  RumbleDriver driver([&](float i, std::uint32_t ms) { told.push_back({i, ms}); });
  driver.Play({"Long", {{1000, 0.3f}}});
  driver.Update(0.016f);
  driver.Stop();  // vibration switched off mid-pattern
  driver.Update(0.016f);
  driver.Update(0.016f);
  EXPECT_EQ(told, (std::vector<Command>{{0.3f, kHold}, {0, 0}}));
}

TEST(SdlRumbleHapticsDeviceTest, WithoutAControllerNothingHappensAndOneLineSaysSo) {
  testing_support::GameEngine engine;
  engine::LogCapture log;
  auto owned = std::make_unique<platform::SdlRumbleHapticsDevice>();
  if (owned->hasController()) GTEST_SKIP() << "a game controller is plugged in";
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("no game controller"));

  engine::Haptics::SetDevice(std::move(owned));
  EXPECT_TRUE(engine::Haptics::Play(engine::HapticType::Failure)) << "the device takes it";
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
