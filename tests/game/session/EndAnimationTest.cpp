/*
 * Plays the end of a level without playing the level itself: stars are put into the session by
 * hand, the win flag is set, and the state is switched to END_ANIMATION. Frames are then counted
 * to pin when the payout comes, what it is worth, and where stars and camera target end up. The
 * flag has to be set before the switch, because a level not marked as won ends its session at
 * once. The payout is the number of stars on boards times the multiplier of the highest board
 * reached.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/model/GameData.h"
#include "game/session/Main.h"
#include "game/views/ObjectUtils.h"
#include "game/views/PlayerViewController.h"
#include "game/views/RoundblockViewController.h"
#include "game/views/StarViewController.h"
#include "game/views/StarboardViewController.h"
#include "support/GameFixture.h"
#include "support/TraceRecorder.h"

namespace {

using game::SessionState;
using testing_support::GameFixture;
using testing_support::TraceRecorder;

class EndAnimationTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_.RunUntilLevelReady());
    game_.TouchDown();
    game_.Frame();
    ASSERT_EQ(s().state(), SessionState::PLAY);
    game_.TouchUp();
  }
  game::SessionData& s() { return *game_.session(); }
  // Gives the level `n` stars as perfect nails would, then marks it won.
  void EarnStarsAndWin(int n) {
    for (int i = 0; i < n; ++i) {
      engine::GameObject* star = game::ObjectUtils::CreateObject(
          s().player->transform().position() + engine::Vec3{0, 1.5f, 0}, {1, 1, 1}, {0, 0, 0},
          "Star");
      // The order of this list decides the boards: the star at index i flies to starboards[i].
      s().stars.push_back(star->GetComponent<game::StarViewController>());
    }
    s().isLevelCompleted = true;
  }
  int coins() { return game_.data().playerData->softCurrency(); }
  GameFixture game_;
};

TEST_F(EndAnimationTest, ThreeStarsOnOneTwoThreePayNineAtTwoPointSevenFiveSeconds) {
  TraceRecorder trace;
  ASSERT_EQ(s().starboards.size(), 5u);
  // A balance above zero shows that the payout is added to the coins rather than replacing them:
  // 40 + 3 * 3 = 49.
  game_.data().playerData->SetSoftCurrency(40);
  EarnStarsAndWin(3);
  s().SetState(SessionState::END_ANIMATION);
  EXPECT_EQ(coins(), 40);
  game_.Frames(60 * 2 + 44);  // 2.73 s
  EXPECT_EQ(coins(), 40);
  EXPECT_FALSE(s().isSessionOver);
  game_.Frames(2);  // 2.76 s
  EXPECT_EQ(coins(), 49);
  EXPECT_TRUE(s().isSessionOver);
  const auto rewards = trace.Events("reward");
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0]["multiplier"], 3);
  EXPECT_EQ(rewards[0]["amount"], 9);
  // The stars landed on the boards of their index, the camera target climbed to the top of
  // the end block raised by (3 - 1) * 2.
  for (int i = 0; i < 3; ++i) {
    const engine::Vec3 star = s().stars[static_cast<std::size_t>(i)]->transform().position();
    const engine::Vec3 slot =
        s().starboards[static_cast<std::size_t>(i)]->starContainer->position();
    EXPECT_LT(glm::length(star - slot), 1e-3f) << i;
  }
  game_.Frames(40);
  const engine::Vec3 top = s().roundBlock->topPosition->position() + engine::Vec3{0, 4, 0};
  EXPECT_LT(glm::length(game_.root().winCameraTarget->position() - top), 1e-3f);
}

TEST_F(EndAnimationTest, AWonLevelWithoutStarsPaysNothingAfterTwoSeconds) {
  EarnStarsAndWin(0);
  // Read before the animation starts: with no stars the camera target ends 3 above this spot
  // instead of over the end block.
  const engine::Vec3 brush = s().player->transform().position();
  s().SetState(SessionState::END_ANIMATION);
  // 119 frames are 1.98 s and two more make 2.02 s, so the 2 s mark falls between the two checks.
  game_.Frames(119);
  EXPECT_FALSE(s().isSessionOver);
  game_.Frames(2);
  EXPECT_TRUE(s().isSessionOver);
  EXPECT_EQ(coins(), 0);
  game_.Frames(60);
  EXPECT_LT(glm::length(game_.root().winCameraTarget->position() - (brush + engine::Vec3{0, 3, 0})),
            1e-3f);
}

TEST_F(EndAnimationTest, ALostLevelShowsItsResultAtOnce) {
  s().SetState(SessionState::END_ANIMATION);
  EXPECT_TRUE(s().isSessionOver);
}

TEST_F(EndAnimationTest, ContinuingBeforeThePayoutStillCompletesButPaysNothing) {
  EarnStarsAndWin(3);
  s().SetState(SessionState::END_ANIMATION);
  game_.Frames(60);
  s().SetState(SessionState::END);
  EXPECT_EQ(game_.data().playerData->Level, 2);
  ASSERT_TRUE(game_.RunUntilLevelReady());
  // From here on s() is the new level's record, so its empty star list shows that nothing was
  // carried over. With the 60 frames before the continue, 4 s have passed since the old animation
  // began.
  game_.Frames(180);  // past the old payout time
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(s().state(), SessionState::START);
  EXPECT_TRUE(s().stars.empty());
}

// One star per board is the rule; should a level ever hold more stars than boards, the end
// still plays: the stars that have a board land on it and the highest board pays for them.
TEST_F(EndAnimationTest, MoreStarsThanBoardsLandOnEveryBoardAndPayForTheTopOne) {
  TraceRecorder trace;
  const std::size_t boards = s().starboards.size();
  ASSERT_EQ(boards, 5u);
  EarnStarsAndWin(7);
  s().SetState(SessionState::END_ANIMATION);
  ASSERT_TRUE(game_.RunUntil([&] { return s().isSessionOver; }, 600));
  const auto rewards = trace.Events("reward");
  ASSERT_EQ(rewards.size(), 1u);
  // Only the five stars that found a board count, not all seven: 5 * 50 = 250.
  EXPECT_EQ(rewards[0]["stars"], 5);
  EXPECT_EQ(rewards[0]["multiplier"], 50);
  EXPECT_EQ(rewards[0]["amount"], 250);
  EXPECT_EQ(coins(), 250);
  // Runs over the boards, not the stars, since stars 5 and 6 have no slot to compare with.
  for (std::size_t i = 0; i < boards; ++i) {
    const engine::Vec3 slot = s().starboards[i]->starContainer->position();
    EXPECT_LT(glm::length(s().stars[i]->transform().position() - slot), 1e-3f) << i;
  }
}

}  // namespace
