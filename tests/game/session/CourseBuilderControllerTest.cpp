/*
 * Checks how a level number turns into a course: first the bare formulas for length, slant chance
 * and multipliers, then built levels read back through the session record. The level is written to
 * the player data before the fixture runs, since the build depends on it. Boards are laid along z
 * with gaps of 7 to 8 between them. The last test repeats the random draws in the builder's order
 * to predict each board's place and yaw, so a draw added, dropped or moved there shifts those
 * after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "game/model/GameData.h"
#include "game/session/CourseBuilderController.h"
#include "game/session/SessionController.h"
#include "game/views/MaterialManager.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/PlatformViewController.h"
#include "game/views/RoundblockViewController.h"
#include "game/views/StarboardViewController.h"
#include "support/GameFixture.h"

namespace {

using game::CourseBuilderController;
using testing_support::GameFixture;

TEST(CourseFormulasTest, LengthSlantAndTopMultiplierFollowTheLevel) {
  struct Length {
    int level;
    float length;
  } lengths[] = {{1, 50.6f},  {2, 54.8f},  {3, 66.2f},  {4, 88.4f},   {5, 125.0f},  {6, 161.6f},
                 {7, 183.8f}, {8, 195.2f}, {9, 199.4f}, {10, 200.0f}, {11, 200.0f}, {250, 200.0f}};
  // The lengths mirror about level 5: levels 4 and 6 add up to twice its 125 (88.4 + 161.6 = 250),
  // as do 3 and 7. From level 10 on the length stays at 200.
  for (const auto& c : lengths) {
    EXPECT_NEAR(CourseBuilderController::GetLevelLength(c.level), c.length, 0.05f) << c.level;
  }
  struct Slant {
    int level;
    float p;
  } slants[] = {{1, 0.0f},     {5, 0.0f},     {6, 0.0011f},  {7, 0.0043f},
                {8, 0.0172f},  {9, 0.0688f},  {10, 0.275f},  {11, 0.4813f},
                {12, 0.5328f}, {13, 0.5457f}, {15, 0.5497f}, {40, 0.5497f}};
  for (const auto& c : slants) {
    EXPECT_NEAR(CourseBuilderController::GetSlantProbability(c.level), c.p, 0.0001f) << c.level;
  }
  struct Top {
    int boards, multiplier;
  } tops[] = {{1, 10},   {4, 10},    {5, 50},     {12, 50},    {13, 100},   {23, 100},
              {24, 500}, {102, 500}, {103, 1000}, {204, 1000}, {205, 1005}, {300, 1480}};
  // Past 204 boards each board adds 5: 300 boards give 1000 + 96 * 5 = 1480.
  for (const auto& c : tops) {
    EXPECT_EQ(CourseBuilderController::TopMultiplier(c.boards), c.multiplier) << c.boards;
  }
  // 18 boards: 1 ... 5, then 10 ... 65 in steps of 5, and 100 on top.
  EXPECT_EQ(CourseBuilderController::Multiplier(4, 18), 5);
  // The first argument counts from 0, so 17 is the last of 18 boards and takes TopMultiplier(18),
  // which is 100.
  EXPECT_EQ(CourseBuilderController::Multiplier(5, 18), 10);
  EXPECT_EQ(CourseBuilderController::Multiplier(16, 18), 65);
  EXPECT_EQ(CourseBuilderController::Multiplier(17, 18), 100);
}

class CourseTest : public testing::Test {
 protected:
  // Builds the level at `level` and returns its session record.
  game::SessionData& Build(int level) {
    game_.data().playerData->Level = level;
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which this function cannot
    // do.
    EXPECT_TRUE(game_.RunUntilLevelReady());
    return *game_.session();
  }
  GameFixture game_;
};

TEST_F(CourseTest, LevelOneHasFiveStraightBoardsAndItsFinishStack) {
  game::SessionData& s = Build(1);
  ASSERT_EQ(s.paintboards.size(), 5u);
  EXPECT_FLOAT_EQ(s.paintboards[0]->transform().position().x, 0.0f);
  EXPECT_FLOAT_EQ(s.paintboards[1]->transform().position().x, 0.0f);
  for (const auto* board : s.paintboards) {
    EXPECT_NEAR(board->transform().eulerAngles().y, 180.0f, 0.01f);  // no slant below level 6
  }
  ASSERT_EQ(s.starboards.size(), 5u);
  const int expected[] = {1, 2, 3, 4, 50};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(s.starboards[i]->GetMultiplier(), expected[i]);
  EXPECT_EQ(s.platforms.size(), 5u);
  ASSERT_NE(s.roundBlock, nullptr);
  ASSERT_NE(s.finalPolishContainer, nullptr);
  EXPECT_NEAR(s.levelLength, 50.6f, 0.05f);
}

TEST_F(CourseTest, BoardsFollowAtAPitchOfElevenToTwelveAndBlocksFillTheGaps) {
  game::SessionData& s = Build(4);
  for (std::size_t k = 1; k < s.paintboards.size(); ++k) {
    // A board takes 4 along z and the gap after it 7 to 8, hence 11 to 12 from one board to the
    // next.
    const float pitch =
        s.paintboards[k]->transform().position().z - s.paintboards[k - 1]->transform().position().z;
    EXPECT_GE(pitch, 11.0f - 1e-3f);
    EXPECT_LE(pitch, 12.0f + 1e-3f);
    EXPECT_GE(s.paintboards[k]->transform().position().x, -1.2f - 1e-4f);
    EXPECT_LE(s.paintboards[k]->transform().position().x, 1.6f + 1e-4f);
  }
  // Each block spans the gap whose size it was given, centred half a gap before its board.
  const auto& first = *s.paintboards[0];
  const auto& second = *s.paintboards[1];
  // The gap drawn with the first board is the one behind it, up to the second board. The block in
  // front of the first board gets that same size, so it can be checked against this distance.
  const float gap = second.front->position().z - first.back->position().z;
  EXPECT_NEAR(s.platforms[0]->transform().localScale().z, gap, 1e-4f);
  EXPECT_NEAR(s.platforms[0]->transform().position().z, first.front->position().z - gap / 2, 1e-4f);
  EXPECT_NEAR(s.platforms.back()->transform().localScale().z, 10.0f, 1e-4f);
  EXPECT_NEAR(s.roundBlock->transform().position().z, s.paintboards.back()->back->position().z + 8,
              1e-4f);
}

TEST(CourseCountTest, BoardCountsPerLevelOverManySeededBuilds) {
  // The number of boards a level gets, from its length and the 7..8 gaps.
  struct Case {
    int level, low, high;
  } cases[] = {{1, 5, 5},   {2, 5, 5},   {3, 6, 6},   {4, 8, 8},   {5, 11, 12},
               {6, 14, 15}, {7, 16, 17}, {8, 17, 18}, {9, 17, 19}, {12, 17, 19}};
  // The pitch of 11 to 12 explains the bounds. At level 1 four boards take 44 to 48 and five take
  // 55 to 60, so the fifth is the first to pass 50.6. At level 5 eleven boards take 121 to 132, on
  // either side of 125, so both 11 and 12 are accepted.
  for (const auto& c : cases) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      GameFixture::Options options;
      options.seed = seed * 7919u + static_cast<std::uint32_t>(c.level);
      GameFixture game(options);
      game.data().playerData->Level = c.level;
      ASSERT_TRUE(game.RunUntilLevelReady());
      const auto n = static_cast<int>(game.session()->paintboards.size());
      EXPECT_GE(n, c.low) << "level " << c.level << " seed " << options.seed;
      EXPECT_LE(n, c.high) << "level " << c.level << " seed " << options.seed;
      EXPECT_EQ(game.session()->starboards.size(), game.session()->paintboards.size());
    }
  }
}

TEST_F(CourseTest, SlantsComeOnlyFromTheSixthBoardWithinTwentyDegrees) {
  game::SessionData& s = Build(15);
  int slanted = 0;
  for (std::size_t k = 0; k < s.paintboards.size(); ++k) {
    float yaw = s.paintboards[k]->transform().eulerAngles().y;
    // Straight is 180, so a slant of up to 20 stays within 160 to 200 and never wraps past 360.
    const float off = yaw - 180.0f;
    if (k < 5) {
      EXPECT_NEAR(off, 0.0f, 0.01f) << k;
    } else {
      EXPECT_LE(std::abs(off), 20.0f + 0.01f) << k;
      if (std::abs(off) > 0.01f) ++slanted;
    }
  }
  EXPECT_GT(slanted, 0);  // about 55% of 13 boards
}

TEST(CourseSpeedTest, ThePressModeSpeedRisesAboveLevelTwenty) {
  struct Case {
    int level;
    float speed;
  } cases[] = {{20, 6.0f}, {21, 8.01f}, {24, 8.17f}, {30, 10.0f}, {60, 10.0f}};
  for (const auto& c : cases) {
    GameFixture game;
    game.data().playerData->Level = c.level;
    ASSERT_TRUE(game.RunUntilLevelReady());
    EXPECT_NEAR(game.data().configData->playerSpeed, c.speed, 0.005f) << c.level;
  }
}

TEST(CourseDrawsTest, RandomDrawsHappenInTheirFixedOrder) {
  // Replays the draws for level 7 (17 boards or so) from the same seed and compares.
  GameFixture::Options options;
  options.seed = 99;
  GameFixture game(options);
  game.data().playerData->Level = 7;
  // The first frame builds the level. The only draw from the global generator before the
  // course is the brush's polish colour (from level 2 on), made when the brush is shown.
  engine::Random::InitState(99);
  ASSERT_TRUE(game.RunUntilLevelReady());
  const auto& boards = game.session()->paintboards;

  engine::Random::InitState(99);
  const int colours = static_cast<int>(game::MaterialManager::Instance()->nailPaintColors.size());
  (void)engine::Random::Range(0, colours);
  const float p = CourseBuilderController::GetSlantProbability(7);
  float s = 0;
  for (std::size_t i = 1; i <= boards.size(); ++i) {
    // The gap is drawn for every board, x from the third on, the slant chance from the sixth, and
    // the angle only when that chance hits. Boards 1 and 2 thus use one draw, 3 to 5 two, and
    // later ones three or four.
    const float r = engine::Random::Range(7.0f, 8.0f);
    const float x = i <= 2 ? 0.0f : engine::Random::Range(-1.2f, 1.6f);
    float yaw = 180.0f;
    if (i >= 6 && engine::Random::Range(0.0f, 1.0f) < p)
      yaw += engine::Random::Range(-20.0f, 20.0f);
    const auto& t = boards[i - 1]->transform();
    EXPECT_NEAR(t.position().x, x, 1e-5f) << i;
    // The board's position is the middle of its 4 units: the first sits at 2, and with a gap of
    // 7.5 the second at 11.5 + 2 = 13.5.
    EXPECT_NEAR(t.position().z, s + 2.0f, 1e-4f) << i;
    EXPECT_NEAR(std::fmod(t.eulerAngles().y - yaw + 720.0f, 360.0f), 0.0f, 0.01f) << i;
    s += 4.0f + r;
  }
}

}  // namespace
