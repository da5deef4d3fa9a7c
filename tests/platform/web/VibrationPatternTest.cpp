/*
 * Checks how VibrationPattern::From turns a preset's haptic pulses into a list of whole numbers
 * that alternates vibration and pause, beginning with a vibration. One test fixes the list for the
 * named presets; the other feeds hand-made pulses to reach the edges.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/web/VibrationPattern.h"

namespace {

using engine::HapticType;
using platform::VibrationPattern;

TEST(VibrationPatternTest, EachPresetBecomesItsOwnLengthsWithTheHeavierTapsLonger) {
  const struct {
    HapticType type;
    std::vector<int> expected;
  } cases[] = {
      {HapticType::Selection, {18}},       {HapticType::Success, {25, 70, 40}},
      {HapticType::Warning, {37, 90, 25}}, {HapticType::Failure, {33, 60, 33, 60, 40}},
      {HapticType::LightImpact, {21}},     {HapticType::MediumImpact, {28}},
      {HapticType::HeavyImpact, {40}},     {HapticType::RigidImpact, {36}},
      {HapticType::SoftImpact, {19}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VibrationPattern::From(engine::HapticPreset(c.type)), c.expected)
        << engine::ToString(c.type);
  }
  // What the game plays on a landing, leaving a board and the finish reads as short, short,
  // longer; success and failure are patterns a tap cannot be taken for.
  const auto length = [](HapticType t) { return VibrationPattern::From(engine::HapticPreset(t)); };
  // Index 0 is the whole pattern of these single taps: 19 and 21 against 28.
  EXPECT_LT(length(HapticType::SoftImpact)[0], length(HapticType::MediumImpact)[0]);
  EXPECT_LT(length(HapticType::LightImpact)[0], length(HapticType::MediumImpact)[0]);
  EXPECT_NE(length(HapticType::Success), length(HapticType::Failure));
}

TEST(VibrationPatternTest, PausesAtTheEndsGoAndNeighboursJoin) {
  // A pulse is a length and a strength, and strength 0 is a pause. A 10 at full strength becomes
  // 40 and at half strength 25, so two taps in a row give 65, while pauses of 20 and 30 add up to
  // 50 unscaled. Strength 3.0 counts as 1.0.
  const struct {
    const char* what;
    std::vector<engine::HapticPulse> pulses;
    std::vector<int> expected;
  } cases[] = {
      {"nothing", {}, {}},
      {"only pauses", {{40, 0}, {20, 0}}, {}},
      {"a pause first and last", {{30, 0}, {10, 1.0f}, {50, 0}}, {40}},
      {"two taps in a row", {{10, 0.5f}, {10, 1.0f}}, {25 + 40}},
      {"two pauses in a row", {{10, 1.0f}, {20, 0}, {30, 0}, {10, 0.5f}}, {40, 50, 25}},
      {"no time at all", {{0, 1.0f}, {-5, 1.0f}, {12, 0.35f}}, {21}},
      {"stronger than full", {{10, 3.0f}}, {40}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VibrationPattern::From({"test", c.pulses}), c.expected) << c.what;
  }
}

}  // namespace
