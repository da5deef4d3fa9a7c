/*
 * Lets the scripted player finish whole levels, then checks the recorded trace for how stars were
 * handed out. A Sweep supplies the starting level, seed, controls and number of levels, which go
 * into the game before the run starts. Nothing is checked while the game runs: the events are read
 * afterwards in recorded order, with the counters starting over at every level_start.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "autoplay/Autoplayer.h"
#include "game/model/GameData.h"
#include "support/GameFixture.h"
#include "support/TraceRecorder.h"

namespace {

using testing_support::GameFixture;
using testing_support::TraceRecorder;

// Long courses (18 boards from level 10 on), slanted boards, both ways of play and both board
// kinds, played by the scripted player: a board earns at most one star, so no level ever ends
// with more stars than finish boards.
struct Sweep {
  const char* name;
  int level;
  std::uint32_t seed;
  bool hands;
  bool press;
  // Also scales the frame budget and is the number of level_start events expected: 2 levels allow
  // 12000 frames.
  int levels;
};

// GoogleTest prints a failing parameter through this operator instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const Sweep& s) { return out << s.name; }

class StarsPerBoardTest : public testing::TestWithParam<Sweep> {};

TEST_P(StarsPerBoardTest, NoBoardEarnsTwoStarsAndNoLevelMoreStarsThanBoards) {
  const Sweep& sweep = GetParam();
  TraceRecorder trace;
  GameFixture game({.seed = sweep.seed, .storage = nullptr, .dataPath = ""});
  game.data().playerData->Level = sweep.level;
  game.data().configData->useSingleFinger = !sweep.hands;
  game.data().configData->shouldHop = !sweep.press;
  auto& player = game.engine().Register<autoplay::Autoplayer>();
  player.Configure({.levels = sweep.levels});
  ASSERT_TRUE(game.RunUntil([&] { return player.done(); }, sweep.levels * 6000));

  int levels = 0;
  int boards = 0;
  int stars = 0;
  int lastGraded = -1;
  std::set<int> starred;
  for (const auto& line : trace.lines()) {
    const std::string event = line["event"];
    if (event == "level_start") {
      ++levels;
      boards = static_cast<int>(line["boards"].size());
      ASSERT_EQ(line["multipliers"].size(), line["boards"].size());
      stars = 0;
      starred.clear();
    } else if (event == "grade") {
      // A star is charged to the board graded last before it, so the order of the events matters
      // here.
      lastGraded = line["board"];
    } else if (event == "star") {
      ++stars;
      // insert() reports false in second when the board is already in the set, which means a
      // repeated star.
      EXPECT_TRUE(starred.insert(lastGraded).second)
          << "level " << levels << ": board " << lastGraded << " earned a second star";
      EXPECT_LE(stars, boards) << "level " << levels;
    } else if (event == "reward") {
      EXPECT_EQ(line["stars"], stars) << "level " << levels;
    }
  }
  // Without this, a trace holding no levels would pass every check in the loop.
  EXPECT_EQ(levels, sweep.levels);
}

INSTANTIATE_TEST_SUITE_P(HighLevels, StarsPerBoardTest,
                         testing::Values(Sweep{"FingersLevel109", 109, 100005, false, false, 2},
                                         Sweep{"FingersLevel2809", 2809, 400310, false, false, 1},
                                         Sweep{"FingersLevel5452", 5452, 573, false, false, 1},
                                         Sweep{"HandsLevel60", 60, 7, true, false, 1},
                                         Sweep{"HandsLevel777", 777, 31, true, false, 1},
                                         Sweep{"PressLevel40", 40, 11, false, true, 1},
                                         Sweep{"PressHandsLevel300", 300, 5, true, true, 1}),
                         [](const testing::TestParamInfo<Sweep>& info) {
                           // Becomes part of the test's name, so it has to be unique and free of
                           // spaces and punctuation.
                           return std::string(info.param.name);
                         });

}  // namespace
