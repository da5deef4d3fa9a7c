/*
 * Builds a level with the single-finger setting off, checks the scale, height and nail of each
 * hand, then lets the scripted player win it. The setting is changed before the level is built, as
 * it decides what the boards are. The trace recorder is in place before play starts, so its counts
 * cover the whole run.
 */
#include <gtest/gtest.h>

#include "autoplay/Autoplayer.h"
#include "engine/paint/PaintSphere.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/model/GameData.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/PlayerViewController.h"
#include "support/GameFixture.h"
#include "support/TraceRecorder.h"

namespace {

using testing_support::GameFixture;
using testing_support::TraceRecorder;

TEST(FiveFingerHandTest, ALevelOfHandsIsBuiltAtHandScaleAndTheScriptedPlayerWinsIt) {
  GameFixture game;
  game.data().configData->useSingleFinger = false;
  TraceRecorder trace;
  ASSERT_TRUE(game.RunUntilLevelReady());
  game::SessionData& s = *game.session();
  ASSERT_EQ(s.paintboards.size(), 5u);
  for (const game::PaintboardViewController* hand : s.paintboards) {
    const engine::Vec3 scale = hand->transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, 3.0f);
    EXPECT_FLOAT_EQ(scale.y, 3.0f);
    EXPECT_FLOAT_EQ(scale.z, 3.0f);
    EXPECT_FLOAT_EQ(hand->transform().position().y, -2.5f);
    EXPECT_NE(hand->paintableNail(), nullptr);  // the chosen nail is a paintable copy
  }
  EXPECT_FLOAT_EQ(s.player->painter->radius(), 0.3f);

  auto& player = game.engine().Register<autoplay::Autoplayer>();
  player.Configure({.levels = 1});
  // At 60 frames a second this gives the player one minute at most.
  ASSERT_TRUE(game.RunUntil([&] { return player.done(); }, 60 * 60));
  const auto ends = trace.Events("level_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["completed"], true);
  // One grade for each of the five boards: none was skipped or graded twice.
  EXPECT_EQ(trace.Count("grade"), 5);
  EXPECT_EQ(trace.Count("fall"), 0);
  EXPECT_EQ(game.data().playerData->Level, 2);
}

}  // namespace
