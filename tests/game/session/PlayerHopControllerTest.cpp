#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "engine/haptics/HapticPattern.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/model/GameData.h"
#include "game/session/Main.h"
#include "game/session/PlayerHopController.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/PlayerViewController.h"
#include "game/views/PolishViewController.h"
#include "support/GameFixture.h"
#include "support/HapticsRecorder.h"
#include "support/Pipeline.h"
#include "support/TraceRecorder.h"

namespace {

using engine::HapticType;
using game::SessionState;
using testing_support::GameFixture;
using testing_support::HapticsRecorder;
using testing_support::TraceRecorder;

constexpr float kFrame = 1.0f / 60.0f;

class HopTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game_.RunUntilLevelReady()); }
  game::SessionData& s() { return *game_.session(); }
  game::PlayerViewController& brush() { return *s().player; }
  game::PlayerHopController& hop() {
    return *testing_support::FindController<game::PlayerHopController>(game_.root());
  }
  float StartZ(std::size_t board) { return s().paintboards[board]->GetPaintboardStartPosition().z; }
  float bend() { return brush().smr->GetBlendShapeWeight(0); }
  // The first touch: the level starts and the brush, resting on the first nail, touches it.
  void StartPlay() {
    game_.TouchDown();
    game_.Frame();
    ASSERT_EQ(s().state(), SessionState::PLAY);
  }
  GameFixture game_;
};

TEST_F(HopTest, TheUpwardSpeedIsSizedByDistanceForwardSpeedAndRisingGravity) {
  struct Case {
    float distance, forwardSpeed, upgravity, expected;
  } cases[] = {
      {7.9f, 8.0f, 10.0f, 5.784f},    // a take-off 7.5 before the next nail, plus 0.4
      {15.8f, 8.0f, 10.0f, 11.568f},  // twice as far, twice as fast upward
      {7.9f, 4.0f, 10.0f, 11.568f},   // half the forward speed: twice the time in the air
      {7.9f, 8.0f, 20.0f, 11.568f},   // stronger gravity while rising
  };
  for (const Case& c : cases) {
    game_.data().configData->upgravity = c.upgravity;
    EXPECT_NEAR(hop().GetUpVelocityForNextBoard(c.distance, c.forwardSpeed), c.expected, 1e-3f)
        << c.distance << " at " << c.forwardSpeed << " with gravity " << c.upgravity;
  }
}

TEST_F(HopTest, TheDistanceIsToTheFirstNailStartAtOrAheadAndZeroPastTheLast) {
  const std::size_t last = s().paintboards.size() - 1;
  struct Case {
    const char* where;
    float z, expected;
  } cases[] = {
      {"one before the first start", StartZ(0) - 1.0f, 1.0f},
      {"half before the second start", StartZ(1) - 0.5f, 0.5f},
      {"exactly at the second start", StartZ(1), 0.0f},
      {"just past the second start", StartZ(1) + 0.5f, StartZ(2) - (StartZ(1) + 0.5f)},
      {"exactly at the last start", StartZ(last), 0.0f},
      {"past the last start", StartZ(last) + 2.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(hop().GetDistanceToNextBoard({0.0f, 0.0f, c.z}), c.expected, 1e-4f) << c.where;
  }
}

TEST_F(HopTest, TheFirstTakeOffAimsAtTheNextNailAndAlreadyLosesThatFramesGravity) {
  StartPlay();
  float zBefore = 0;
  for (int frame = 0; frame < 300 && brush().agent().velocity.y <= 0; ++frame) {
    zBefore = brush().agent().position.z;
    game_.Frame();
  }
  ASSERT_GT(brush().agent().velocity.y, 0.0f) << "the brush never left the first board";
  EXPECT_GT(zBefore, StartZ(0));
  EXPECT_FALSE(s().isFinalJump);
  const float aim = StartZ(1) - zBefore + 0.4f;
  const float expected = aim / 8.0f / 1.7072136f * 10.0f - 15.0f * engine::Time::deltaTime();
  EXPECT_NEAR(brush().agent().velocity.y, expected, 1e-4f);
  EXPECT_FLOAT_EQ(brush().agent().velocity.z, 8.0f);
}

TEST(HopTakeOffTest, ATakeOffExactlyAtANailStartIsTheFinalJump) {
  // The brush touches the first board, then is put beside the course (nothing below it) at
  // the third board's nail start, or half a unit before it.
  struct Case {
    float beforeStart;
    bool finalJump;
  } cases[] = {{0.0f, true}, {0.5f, false}};
  for (const Case& c : cases) {
    GameFixture game;
    ASSERT_TRUE(game.RunUntilLevelReady());
    game.TouchDown();
    game.Frames(2);
    game::SessionData& s = *game.session();
    ASSERT_EQ(s.state(), SessionState::PLAY);
    const float z = s.paintboards[2]->GetPaintboardStartPosition().z - c.beforeStart;
    const float y = s.player->agent().position.y;
    s.player->PlacePlayer({5.0f, y, z});
    game.Frame();
    EXPECT_EQ(s.isFinalJump, c.finalJump) << c.beforeStart;
    const float aim =
        c.finalJump ? s.finalPolishContainer->transform().position().z - z : c.beforeStart + 0.4f;
    const float expected = aim / 8.0f / 1.7072136f * 10.0f - 15.0f * kFrame;
    EXPECT_NEAR(s.player->agent().velocity.y, expected, 1e-3f) << c.beforeStart;
  }
}

TEST_F(HopTest, ABrushThatNeverTouchedABoardGetsNoHopAndFallsUngraded) {
  TraceRecorder trace;
  HapticsRecorder haptics;
  // In the gap between the first two boards, where no board lies below.
  const float gapMiddle =
      (s().paintboards[0]->back->position().z + s().paintboards[1]->front->position().z) / 2.0f;
  brush().PlacePlayer({0.0f, 0.05f, gapMiddle - 2.0f});
  StartPlay();
  EXPECT_NEAR(brush().agent().velocity.y, -15.0f * kFrame, 1e-5f);
  float highestRise = 0;
  for (int frame = 0; frame < 120 && trace.Count("fall") == 0; ++frame) {
    game_.Frame();
    highestRise = std::max(highestRise, brush().agent().velocity.y);
  }
  EXPECT_EQ(trace.Count("fall"), 1);
  EXPECT_FLOAT_EQ(highestRise, 0.0f);
  EXPECT_EQ(trace.Count("grade"), 0);
  EXPECT_EQ(haptics.Count(HapticType::LightImpact), 0);
  EXPECT_EQ(haptics.Count(HapticType::SoftImpact), 0);
}

TEST_F(HopTest, LandingBendsTakingOffStraightensAndStayingInContactRepeatsNeither) {
  HapticsRecorder haptics;
  // The bristles rest bent on the first nail; the first frame of play is the first landing.
  StartPlay();
  ASSERT_EQ(haptics.Count(HapticType::SoftImpact), 1);
  std::vector<float> landing{bend()};
  while (landing.size() < 40) {
    game_.Frame();
    landing.push_back(bend());
  }
  // Still on the first board: no second landing, and the bend is not started again.
  ASSERT_LT(brush().agent().position.z, s().paintboards[0]->back->position().z);
  EXPECT_EQ(haptics.Count(HapticType::SoftImpact), 1);
  EXPECT_EQ(haptics.Count(HapticType::LightImpact), 0);
  std::size_t bent = 0;
  while (bent < landing.size() && landing[bent] < 100.0f) ++bent;
  EXPECT_LT(landing[0], 20.0f);
  EXPECT_GE(bent, 14u);  // 0.25 s is 15 frames
  EXPECT_LE(bent, 16u);
  for (std::size_t i = bent; i < landing.size(); ++i) EXPECT_FLOAT_EQ(landing[i], 100.0f) << i;

  for (int frame = 0; frame < 300 && haptics.Count(HapticType::LightImpact) == 0; ++frame) {
    game_.Frame();
  }
  ASSERT_EQ(haptics.Count(HapticType::LightImpact), 1);
  std::vector<float> takeOff{bend()};
  while (takeOff.size() < 20) {
    game_.Frame();
    takeOff.push_back(bend());
  }
  std::size_t straight = 0;
  while (straight < takeOff.size() && takeOff[straight] > 0.0f) ++straight;
  EXPECT_GT(takeOff[0], 80.0f);
  EXPECT_GE(straight, 8u);  // 0.15 s is 9 frames
  EXPECT_LE(straight, 10u);
  EXPECT_EQ(haptics.Count(HapticType::LightImpact), 1);  // one take-off, one light impact
  EXPECT_EQ(haptics.Count(HapticType::SoftImpact), 1);   // still in the air
}

TEST_F(HopTest, EveryTakeOffGradesTheBoardJustLeftOnceAndTheLastOneIsTheFinalJump) {
  TraceRecorder trace;
  HapticsRecorder haptics;
  auto& player = game_.engine().Register<autoplay::Autoplayer>();
  player.Configure({.levels = 1});
  const int boards = static_cast<int>(s().paintboards.size());
  int takeOffs = 0;
  for (int frame = 0; frame < 3000 && trace.Count("finish") == 0; ++frame) {
    const int graded = trace.Count("grade");
    const bool wasFinalJump = s().isFinalJump;
    game_.Frame();
    takeOffs = haptics.Count(HapticType::LightImpact);
    EXPECT_EQ(trace.Count("grade"), takeOffs) << "frame " << frame;
    if (trace.Count("grade") > graded) {
      // The jump from the last board is the one that sets the final jump.
      EXPECT_EQ(s().isFinalJump, trace.Count("grade") == boards) << "frame " << frame;
      EXPECT_FALSE(wasFinalJump);
    }
  }
  ASSERT_EQ(trace.Count("finish"), 1);
  EXPECT_EQ(takeOffs, boards);
  const auto grades = trace.Events("grade");
  ASSERT_EQ(static_cast<int>(grades.size()), boards);
  for (int k = 0; k < boards; ++k) EXPECT_EQ(grades[static_cast<std::size_t>(k)]["board"], k);
}

// A brush that steers off a board's edge takes off, and when it is steered straight back it
// touches the same board again before the hop has lifted it clear: it then leaves that board a
// second time. Slanted boards do this by themselves to a brush that aims at the next nail.
TEST_F(HopTest, ABoardLeftTwiceIsGradedTwiceButEarnsOneStar) {
  TraceRecorder trace;
  HapticsRecorder haptics;
  StartPlay();
  game_.TouchUp();
  game_.Frames(5);
  ASSERT_EQ(trace.Count("grade"), 0);
  // Every texel of the first nail painted: each grading of it reads "Perfect".
  game::PaintboardViewController& board = *s().paintboards[0];
  board.paintableTexture()->PaintWithinSphere(board.paintableTexture()->transform().position(),
                                              100.0f, engine::Color::White(), 1.0f);
  const auto steerTo = [&](float x) {
    brush().agent().position.x = x;
    brush().transform().SetPosition(brush().agent().position);
  };
  // Glide on to the finger's far end; a gentle hop (half the rising gravity, half the upward
  // speed) still lies within the contact distance of the finger one frame after taking off.
  game_.data().configData->upgravity = 5.0f;
  ASSERT_TRUE(game_.RunUntil(
      [&] { return brush().agent().position.z > board.back->position().z - 0.5f; }, 120));
  ASSERT_EQ(trace.Count("grade"), 0);
  const float onBoard = brush().agent().position.x;
  for (int leave = 1; leave <= 2; ++leave) {
    steerTo(1.9f);  // beside the finger, within the road
    game_.Frame();
    ASSERT_EQ(trace.Count("grade"), leave) << "take-off " << leave;
    const int landings = haptics.Count(HapticType::SoftImpact);
    steerTo(onBoard);
    game_.Frame();
    ASSERT_EQ(haptics.Count(HapticType::SoftImpact), landings + 1) << "touched the board again";
    ASSERT_EQ(s().lastboard, &board);
  }
  const auto grades = trace.Events("grade");
  for (const auto& grade : grades) {
    EXPECT_EQ(grade["board"], 0);
    EXPECT_EQ(grade["rating"], "Perfect");
  }
  EXPECT_EQ(trace.Count("star"), 1);
  EXPECT_EQ(s().stars.size(), 1u);
}

}  // namespace
