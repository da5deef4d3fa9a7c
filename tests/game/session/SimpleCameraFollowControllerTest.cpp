#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Transform.h"
#include "game/model/GameData.h"
#include "game/session/Main.h"
#include "game/session/SimpleCameraFollowController.h"
#include "game/views/PlayerViewController.h"
#include "support/GameFixture.h"

namespace {

using game::SessionState;
using testing_support::GameFixture;

class CameraFollowTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game_.RunUntilLevelReady()); }
  game::SessionData& s() { return *game_.session(); }
  game::PlayerViewController& brush() { return *s().player; }
  engine::Transform& playTarget() { return *game_.root().cameraTargetTransform; }
  engine::Transform& winTarget() { return *game_.root().winCameraTarget; }
  void StartPlay() {
    game_.TouchDown();
    game_.Frame();
    ASSERT_EQ(s().state(), SessionState::PLAY);
  }
  // Drops the brush below deathY: the level is lost and its end animation runs at once.
  void LoseAtOnce() {
    const engine::Vec3 at = brush().agent().position;
    brush().PlacePlayer({at.x, -10.5f, at.z});
    game_.Frame();
    ASSERT_EQ(s().state(), SessionState::END_ANIMATION);
  }
  GameFixture game_;
};

TEST_F(CameraFollowTest, BothTargetsStartAtTheBrushOfEveryNewLevel) {
  // The brush is made at the level's start position; the hop places it on the first nail
  // only after the targets have been set.
  for (int level = 1; level <= 2; ++level) {
    const engine::Vec3 made = s().startPos;
    EXPECT_LT(glm::length(winTarget().position() - made), 1e-5f) << level;
    EXPECT_FLOAT_EQ(playTarget().position().x, made.x) << level;
    EXPECT_FLOAT_EQ(playTarget().position().y, made.y) << level;
    game_.Frame();  // while the level waits, the play target keeps to the brush's z
    EXPECT_FLOAT_EQ(playTarget().position().z, brush().top->position().z) << level;
    // Leave both targets far away before the next level.
    StartPlay();
    game_.Frames(60);
    LoseAtOnce();
    game_.Frames(30);
    ASSERT_GT(glm::length(winTarget().position() - made), 5.0f);
    ASSERT_GT(glm::length(playTarget().position() - made), 2.0f);
    s().SetState(SessionState::END);
    ASSERT_TRUE(game_.RunUntilLevelReady());
  }
}

TEST_F(CameraFollowTest, ThePlayTargetFollowsTheBrushForwardButNotSideways) {
  StartPlay();
  const engine::Vec3 start = playTarget().position();
  float leftmost = brush().transform().position().x;
  for (int frame = 0; frame < 40; ++frame) {
    // Slide left and right, a tenth of the screen each frame.
    const float dx = (frame / 10) % 2 == 0 ? -108.0f : 108.0f;
    game_.TouchMove(game_.fingerPosition() + engine::Vec2{dx, 0});
    const float topZ = brush().top->position().z;  // the target follows last frame's brush
    game_.Frame();
    leftmost = std::min(leftmost, brush().transform().position().x);
    EXPECT_FLOAT_EQ(playTarget().position().z, topZ) << frame;
    EXPECT_FLOAT_EQ(playTarget().position().x, start.x) << frame;
    EXPECT_FLOAT_EQ(playTarget().position().y, start.y) << frame;
  }
  EXPECT_LT(leftmost, start.x - 0.5f);  // the brush did move sideways
  EXPECT_GT(playTarget().position().z, start.z + 1.0f);
}

TEST_F(CameraFollowTest, AfterAFallTheWinTargetStaysFiveAboveTheFallingBrush) {
  // Put below the boards (clear of the finger it stood on) before the first touch, the brush
  // dies at once and the end animation comes 2 s later.
  const engine::Vec3 at = brush().agent().position;
  brush().PlacePlayer({at.x, -2.5f, at.z});
  StartPlay();
  ASSERT_EQ(brush().GetCharacterState(), game::CharacterState::Dead);
  ASSERT_TRUE(game_.RunUntilState(SessionState::END_ANIMATION, 125));
  const float fellFrom = brush().transform().position().y;
  for (int frame = 0; frame < 120; ++frame) {
    game_.Frame();
    const engine::Vec3 above = brush().transform().position() + engine::Vec3{0, 5, 0};
    EXPECT_LT(glm::length(winTarget().position() - above), 1e-4f) << frame;
  }
  EXPECT_EQ(s().state(), SessionState::END_ANIMATION);
  EXPECT_LT(brush().transform().position().y, fellFrom - 1.0f);  // it did fall
}

}  // namespace
