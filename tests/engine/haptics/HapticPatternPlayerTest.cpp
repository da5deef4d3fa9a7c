#include <gtest/gtest.h>

#include "engine/haptics/HapticPatternPlayer.h"

namespace {

using engine::HapticPattern;
using engine::HapticPatternPlayer;

TEST(HapticPatternPlayerTest, StepsThroughThePulsesInRealTime) {
  // 15 ms at 0.5, a 70 ms pause, 25 ms at 1.
  const HapticPattern pattern{"two taps", {{15, 0.5f}, {70, 0}, {25, 1.0f}}};
  struct Step {
    float seconds;
    float intensity;
    bool playing;
  };
  const Step steps[] = {
      {0.010f, 0.5f, true},   // [0, 10) ms
      {0.010f, 0.5f, true},   // [10, 20): the first tap ends inside
      {0.030f, 0.0f, true},   // [20, 50): the pause
      {0.0f, 0.0f, true},     // no time: still in the pause
      {0.040f, 1.0f, true},   // [50, 90): into the second tap
      {0.030f, 1.0f, false},  // [90, 120): it ends at 110
      {0.010f, 0.0f, false},
  };
  HapticPatternPlayer player;
  player.Start(pattern);
  EXPECT_TRUE(player.isPlaying());
  for (const Step& s : steps) {
    SCOPED_TRACE(player.elapsedMs());
    EXPECT_FLOAT_EQ(player.Advance(s.seconds), s.intensity);
    EXPECT_EQ(player.isPlaying(), s.playing);
  }
}

TEST(HapticPatternPlayerTest, ATapShorterThanAFrameIsStillFelt) {
  HapticPatternPlayer player;
  player.Start({"tick", {{8, 0.25f}}});
  EXPECT_FLOAT_EQ(player.Advance(1 / 60.0f), 0.25f);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FLOAT_EQ(player.Advance(1 / 60.0f), 0.0f);
}

TEST(HapticPatternPlayerTest, StartReplacesAndStopSilences) {
  HapticPatternPlayer player;
  player.Start({"long", {{500, 0.3f}}});
  player.Advance(0.1f);
  player.Start({"short", {{20, 0.9f}}});  // from the beginning of the new one
  EXPECT_FLOAT_EQ(player.elapsedMs(), 0.0f);
  EXPECT_FLOAT_EQ(player.Advance(0.01f), 0.9f);
  player.Stop();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FLOAT_EQ(player.Advance(0.01f), 0.0f);

  player.Start({"empty", {}});
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FLOAT_EQ(player.Advance(0.01f), 0.0f);
}

}  // namespace
