#include <gtest/gtest.h>

#include "autoplay/Autoplayer.h"
#include "engine/app/Engine.h"
#include "game/model/GameData.h"
#include "support/GameFixture.h"
#include "support/TraceRecorder.h"

namespace {

using testing_support::GameFixture;
using testing_support::TraceRecorder;

struct Outcome {
  int won = 0;
  int lost = 0;
  int perfect = 0;
  int grades = 0;
};

Outcome Play(GameFixture& game, const autoplay::Autoplayer::Options& options, int frames) {
  TraceRecorder trace;
  auto& player = game.engine().System<autoplay::Autoplayer>();
  player.Configure(options);
  game.RunUntil([&] { return player.done(); }, frames);
  Outcome out;
  for (const auto& end : trace.Events("level_end"))
    (end["completed"] == true ? out.won : out.lost)++;
  for (const auto& grade : trace.Events("grade")) {
    ++out.grades;
    if (grade["rating"] == "Perfect") ++out.perfect;
  }
  return out;
}

TEST(AutoplayerTest, SteeringOntoEachNailWinsTenLevelsMostlyPerfect) {
  GameFixture game;
  const Outcome out = Play(game, {.levels = 10}, 60 * 60 * 20);
  EXPECT_EQ(out.won, 10);
  EXPECT_EQ(out.lost, 0);
  EXPECT_EQ(game.data().playerData->Level, 11);
  EXPECT_GT(out.grades, 100);
  EXPECT_GE(out.perfect * 10, out.grades * 8);  // at least four in five are perfect
}

TEST(AutoplayerTest, AimingThreeUnitsBesideTheNailsLosesTheFirstLevel) {
  GameFixture game;
  const Outcome out = Play(game, {.aimOffset = 3.0f, .levels = 1}, 60 * 60);
  EXPECT_EQ(out.won, 0);
  EXPECT_EQ(out.lost, 1);
  EXPECT_EQ(game.data().playerData->Level, 1);
}

}  // namespace
