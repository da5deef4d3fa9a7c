#include <gtest/gtest.h>

#include <string>

#include "autoplay/Autoplayer.h"
#include "engine/haptics/HapticPattern.h"
#include "engine/scene/Transform.h"
#include "game/core/MiniBus.h"
#include "game/model/GameData.h"
#include "game/session/FinishController.h"
#include "game/session/Main.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/PlayerViewController.h"
#include "game/views/PolishViewController.h"
#include "support/GameFixture.h"
#include "support/HapticsRecorder.h"
#include "support/TraceRecorder.h"

namespace {

using engine::HapticType;
using game::CharacterState;
using game::SessionState;
using testing_support::GameFixture;
using testing_support::HapticsRecorder;
using testing_support::TraceRecorder;

game::SessionData& Session(GameFixture& game) { return *game.session(); }
game::PlayerViewController& Brush(GameFixture& game) { return *game.session()->player; }

// The height below which the brush has fallen off: the first nail's start, less 0.5.
float DeathHeight(GameFixture& game) {
  return Session(game).paintboards.front()->GetPaintboardStartPosition().y - 0.5f;
}

// Places the brush while the level waits in START (nothing has touched a board yet), with the
// final-jump flag as given, and starts play with the first touch.
void StartPlayFrom(GameFixture& game, const engine::Vec3& at, bool finalJump = false) {
  ASSERT_EQ(Session(game).state(), SessionState::START);
  Brush(game).PlacePlayer(at);
  Session(game).isFinalJump = finalJump;
  game.TouchDown();
  game.Frame();
  ASSERT_EQ(Session(game).state(), SessionState::PLAY);
}

// A spot 0.5 before the polish container, at `height`.
engine::Vec3 BeforeTheContainer(GameFixture& game, float height) {
  const engine::Vec3 container = Session(game).finalPolishContainer->transform().position();
  return {container.x, height, container.z - 0.5f};
}

class FinishTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game_.RunUntilLevelReady()); }
  game::SessionData& s() { return Session(game_); }
  game::PlayerViewController& brush() { return Brush(game_); }

  // Plays the first board, then slides the finger a whole screen width to the side in the
  // air, so that the brush flies beside the second board. Stops at the frame of the fall and
  // returns the height the brush had in the frame before it.
  float FallBesideTheSecondBoard(TraceRecorder& trace) {
    game_.TouchDown();
    game_.Frame();
    for (int frame = 0; frame < 300 && brush().agent().velocity.y <= 0; ++frame) game_.Frame();
    EXPECT_GT(brush().agent().velocity.y, 0.0f) << "no take-off";
    game_.TouchMove(game_.fingerPosition() + engine::Vec2{3000, 0});
    float before = brush().agent().position.y;
    for (int frame = 0; frame < 300 && trace.Count("fall") == 0; ++frame) {
      before = brush().agent().position.y;
      game_.Frame();
    }
    EXPECT_EQ(trace.Count("fall"), 1) << "the brush did not fall";
    return before;
  }

  GameFixture game_;
};

TEST_F(FinishTest, ABrushThatMissesABoardDiesOnceAndTheLevelIsLostTwoSecondsLater) {
  TraceRecorder trace;
  HapticsRecorder haptics;
  const float before = FallBesideTheSecondBoard(trace);
  EXPECT_GE(before, DeathHeight(game_));
  EXPECT_LT(brush().agent().position.y, DeathHeight(game_));
  EXPECT_EQ(brush().GetCharacterState(), CharacterState::Dead);
  EXPECT_TRUE(brush().IsRagdoll());
  EXPECT_EQ(haptics.Count(HapticType::Failure), 1);

  // The record stays below the death height while the ragdoll falls: no second death.
  game_.Frames(118);
  EXPECT_EQ(s().state(), SessionState::PLAY);
  EXPECT_EQ(trace.Count("fall"), 1);
  EXPECT_EQ(haptics.Count(HapticType::Failure), 1);
  ASSERT_TRUE(game_.RunUntilState(SessionState::END_ANIMATION, 3));
  EXPECT_FALSE(s().isLevelCompleted);
  EXPECT_TRUE(s().isSessionOver);  // a lost level shows its result at once
  game_.Frames(240);
  int endAnimations = 0;
  for (const auto& line : trace.Events("state")) endAnimations += line["state"] == "END_ANIMATION";
  EXPECT_EQ(endAnimations, 1);
  EXPECT_EQ(trace.Count("reward"), 0);
  EXPECT_EQ(haptics.Count(HapticType::Failure), 1);

  s().SetState(SessionState::END);
  const auto ends = trace.Events("level_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["completed"], false);
  EXPECT_EQ(game_.data().playerData->Level, 1);
}

TEST(DeepFallTest, BelowDeathYTheEndAnimationComesAtOnce) {
  struct Case {
    float height;
    SessionState after;
  } cases[] = {{-9.5f, SessionState::PLAY}, {-10.5f, SessionState::END_ANIMATION}};
  for (const Case& c : cases) {
    GameFixture game;
    ASSERT_TRUE(game.RunUntilLevelReady());
    game.TouchDown();
    game.Frames(2);
    const engine::Vec3 at = Brush(game).agent().position;
    Brush(game).PlacePlayer({at.x, c.height, at.z});
    game.Frame();
    EXPECT_EQ(Session(game).state(), c.after) << c.height;
    EXPECT_EQ(Brush(game).GetCharacterState(), CharacterState::Dead) << c.height;
    EXPECT_FALSE(Session(game).isLevelCompleted);
  }
}

TEST_F(FinishTest, TheFinalJumpSinksTheBrushIntoTheContainerAndWinsTwoSecondsLater) {
  TraceRecorder trace;
  HapticsRecorder haptics;
  game_.engine().Register<autoplay::Autoplayer>().Configure({.levels = 1});
  ASSERT_TRUE(game_.RunUntil([&] { return trace.Count("finish") == 1; }, 3000));
  const engine::Vec3 container = s().finalPolishContainer->transform().position();
  const engine::Vec3 inside{container.x, -0.54f, container.z - 0.15f};
  EXPECT_TRUE(s().isLevelCompleted);
  EXPECT_EQ(s().state(), SessionState::PLAY);
  EXPECT_EQ(brush().GetCharacterState(), CharacterState::Finished);
  EXPECT_LT(container.z - brush().transform().position().z, 0.75f);

  game_.Frames(3);
  EXPECT_GT(glm::length(brush().transform().position() - inside), 0.01f);  // on its way
  EXPECT_EQ(haptics.Count(HapticType::MediumImpact), 0);
  game_.Frames(3);  // 0.1 s
  EXPECT_LT(glm::length(brush().transform().position() - inside), 1e-3f);
  EXPECT_EQ(haptics.Count(HapticType::MediumImpact), 1);
  game_.Frames(6);  // the sink starts 0.2 s after the finish
  EXPECT_NEAR(brush().transform().position().y, -0.54f, 1e-3f);
  game_.Frames(100);  // 1.87 s: the 1.5 s sink is over
  EXPECT_NEAR(brush().transform().position().y, -0.7f, 1e-3f);
  EXPECT_EQ(s().state(), SessionState::PLAY);

  ASSERT_TRUE(game_.RunUntilState(SessionState::END_ANIMATION, 12));
  EXPECT_TRUE(s().isLevelCompleted);
  EXPECT_NE(brush().GetCharacterState(), CharacterState::Dead);
  EXPECT_FALSE(s().isSessionOver);  // a won level pays out after its stars have flown
}

TEST(FinishOnlyOnTheFinalJumpTest, ABrushAtTheContainerFinishesOnlyOnItsFinalJump) {
  for (const bool finalJump : {false, true}) {
    GameFixture game;
    TraceRecorder trace;
    ASSERT_TRUE(game.RunUntilLevelReady());
    StartPlayFrom(game, BeforeTheContainer(game, 0.5f), finalJump);
    game.Frames(30);  // past the container, and falling when not finished
    EXPECT_EQ(trace.Count("finish"), finalJump ? 1 : 0) << finalJump;
    EXPECT_EQ(Session(game).isLevelCompleted, finalJump) << finalJump;
    EXPECT_EQ(Brush(game).GetCharacterState(),
              finalJump ? CharacterState::Finished : CharacterState::Dead)
        << finalJump;
  }
}

TEST(LevelEndDelayTest, GoingHomeInTheTwoSecondsAfterTheEndLeavesTheNextLevelWaiting) {
  // The home button (from the pause menu) two frames after the fall or the finish: neither
  // the old level's END_ANIMATION nor its finishing spin may reach the next level.
  for (const bool finish : {false, true}) {
    GameFixture game;
    TraceRecorder trace;
    ASSERT_TRUE(game.RunUntilLevelReady());
    StartPlayFrom(game, finish ? BeforeTheContainer(game, 0.5f) : BeforeTheContainer(game, -1.0f),
                  finish);
    ASSERT_EQ(trace.Count(finish ? "finish" : "fall"), 1) << finish;
    game.Frames(2);
    game.TouchUp();
    game::MiniBus::PublishGameEvent(game::GameEvent::HOME_BUTTON_CLICK);
    ASSERT_EQ(game.session(), nullptr);
    ASSERT_TRUE(game.RunUntilLevelReady());
    trace.Clear();
    const engine::Vec3 resting = Brush(game).transform().position();
    game.Frames(150);  // beyond the old level's 2 s
    EXPECT_EQ(Session(game).state(), SessionState::START) << finish;
    EXPECT_EQ(trace.Count("state"), 0) << finish;
    EXPECT_EQ(Brush(game).GetCharacterState(), CharacterState::Idle) << finish;
    EXPECT_LT(glm::length(Brush(game).transform().position() - resting), 1e-5f) << finish;
    EXPECT_FALSE(Session(game).isLevelCompleted) << finish;
  }
}

}  // namespace
