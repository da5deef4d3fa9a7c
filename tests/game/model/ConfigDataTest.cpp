/*
 * Builds a default ConfigData and compares its numbers and switches with fixed expected values,
 * then checks that a default GameData holds null pointers.
 */
#include <gtest/gtest.h>

#include "game/model/ConfigData.h"
#include "game/model/GameData.h"

namespace {

using game::ConfigData;

// The designers' tuning: a changed default changes how every level plays.
TEST(ConfigDataTest, DefaultsAreTheTunedValues) {
  const ConfigData c;
  struct Case {
    const char* name;
    float value;
    float expected;
  };
  // One float table serves every number; the two counts are cast, which is exact for values this
  // small.
  const Case numbers[] = {
      {"maxLevelCount", static_cast<float>(c.maxLevelCount), 6},
      {"tutorialLevelCount", static_cast<float>(c.tutorialLevelCount), 0},
      {"playerSpeed", c.playerSpeed, 6},
      {"paintSpeed", c.paintSpeed, 2.5f},
      {"playerHopForwardSpeed", c.playerHopForwardSpeed, 8},
      {"sensitivity", c.sensitivity, 0.6f},
      {"upgravity", c.upgravity, 10},
      {"downGravity", c.downGravity, 15},
      {"deathY", c.deathY, -10},
      {"boardLengthToScaleRatio", c.boardLengthToScaleRatio, 4},
      {"platformWidth", c.platformWidth, 5},
      {"platformHeight", c.platformHeight, 20},
      {"platformYPos", c.platformYPos, -11.3f},
      {"perfectThreshold", c.perfectThreshold, 90},
      {"handScale", c.handScale, 3},
      {"playerTopYPos", c.playerTopYPos, 1},
      {"roadWidth", c.roadWidth, 4},
  };
  // The comparison is exact, not approximate: 0.6f matches only if the default is the same float.
  // The streamed name tells which row failed, since all rows share this line.
  for (const Case& n : numbers) EXPECT_EQ(n.value, n.expected) << n.name;

  EXPECT_TRUE(c.reverseHand);
  EXPECT_TRUE(c.shouldHop);
  EXPECT_FALSE(c.allowPlatformPainting);
  EXPECT_FALSE(c.brushTilt);
  EXPECT_TRUE(c.useSingleFinger);
}

// The record creates none of its three parts, so code that reads them must have assigned them
// first.
TEST(ConfigDataTest, AGameDataRecordStartsEmpty) {
  const game::GameData data;
  EXPECT_EQ(data.playerData, nullptr);
  EXPECT_EQ(data.sessionData, nullptr);
  EXPECT_EQ(data.configData, nullptr);
}

}  // namespace
