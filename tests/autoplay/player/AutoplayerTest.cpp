/*
 * Plays whole levels with the automatic player and judges the play by the trace events it leaves.
 * Play configures the player, runs frames until it is done or the frame cap is met, and tallies
 * the events into an Outcome. The tests set game data before calling Play, then compare the tally
 * and the player's Level with what the steering or aim should earn.
 */
#include <gtest/gtest.h>

#include <string>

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

// The recorder is created before the run so that it is there when the events are written. The
// frames argument is an upper bound, so a player that never finishes can't hang the test.
Outcome Play(GameFixture& game, const autoplay::Autoplayer::Options& options, int frames) {
  TraceRecorder trace;
  auto& player = game.engine().Register<autoplay::Autoplayer>();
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

// Whenever the player lines up with the next nail, early while the brush still walks on the
// board it painted or late once it has left it, a brush on the nail's line lands on the nail.
struct SteeringCase {
  const char* name;
  autoplay::Autoplayer::Steering steering;
  bool hands;
  int levels;
};

class SteeringTest : public testing::TestWithParam<SteeringCase> {};

TEST_P(SteeringTest, SteeringOntoEachNailWinsEveryLevelNearlyAllPerfect) {
  const SteeringCase& c = GetParam();
  GameFixture game;
  // The flag is the inverse of the case's hands field and is set before Play starts any frame.
  game.data().configData->useSingleFinger = !c.hands;
  const Outcome out = Play(game, {.levels = c.levels, .steering = c.steering}, 60 * 60 * 20);
  EXPECT_EQ(out.won, c.levels);
  EXPECT_EQ(out.lost, 0);
  // Level starts at 1 and rises by one for each win, so ten wins leave it at 11.
  EXPECT_EQ(game.data().playerData->Level, c.levels + 1);
  EXPECT_GE(out.grades, 5 * c.levels);
  // Multiplying both sides keeps this in whole numbers: with 50 grades, 45 perfect ones pass (450
  // against 450) and 44 fail.
  EXPECT_GE(out.perfect * 10, out.grades * 9)  // at least nine in ten are perfect
      << out.perfect << " perfect of " << out.grades;
}

using Steering = autoplay::Autoplayer::Steering;
INSTANTIATE_TEST_SUITE_P(Autoplayer, SteeringTest,
                         testing::Values(SteeringCase{"LateTenLevels", Steering::Late, false, 10},
                                         SteeringCase{"EarlyTenLevels", Steering::Early, false, 10},
                                         SteeringCase{"LateOnHands", Steering::Late, true, 4},
                                         SteeringCase{"EarlyOnHands", Steering::Early, true, 4}),
                         [](const testing::TestParamInfo<SteeringCase>& info) {
                           // GoogleTest builds the test's name from this, so the names must be
                           // unique and free of spaces and punctuation.
                           return std::string(info.param.name);
                         });

TEST(AutoplayerTest, AimingThreeUnitsBesideTheNailsLosesTheFirstLevel) {
  GameFixture game;
  const Outcome out = Play(game, {.aimOffset = 3.0f, .levels = 1}, 60 * 60);
  EXPECT_EQ(out.won, 0);
  EXPECT_EQ(out.lost, 1);
  // A lost level doesn't advance the player.
  EXPECT_EQ(game.data().playerData->Level, 1);
}

}  // namespace
