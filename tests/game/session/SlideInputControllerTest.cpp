#include <gtest/gtest.h>

#include <string>

#include "engine/app/Engine.h"
#include "game/model/GameData.h"
#include "game/views/PlayerViewController.h"
#include "support/GameFixture.h"

namespace {

using game::SessionState;
using testing_support::GameFixture;

// A slide moves the brush by the same distance however long the frames around it last: the
// finger's move is turned into a speed with the time of the frame in which it arrives, and
// the brush moves with that same frame's time.
TEST(SlideInputControllerTest, ASlideMovesTheBrushAsFarOverUnevenFrames) {
  struct Case {
    const char* frames;
    float before, during;  // seconds of the frame before the slide and of the slide's frame
  } cases[] = {
      {"steady", 1 / 60.0f, 1 / 60.0f},
      {"a hitch on the slide", 1 / 60.0f, 1 / 30.0f},
      {"a hitch before it", 1 / 30.0f, 1 / 60.0f},
      {"a long frame", 1 / 60.0f, 1 / 15.0f},
  };
  float expected = -1;
  for (const Case& c : cases) {
    GameFixture game;
    ASSERT_TRUE(game.RunUntilLevelReady());
    game.TouchDown();
    game.Frame();
    ASSERT_EQ(game.session()->state(), SessionState::PLAY) << c.frames;
    game.engine().Frame(c.before);
    const float x0 = game.session()->player->agent().position.x;
    game.TouchMove(GameFixture::kPlayArea + engine::Vec2{54, 0});
    game.engine().Frame(c.during);
    const float moved = game.session()->player->agent().position.x - x0;
    if (expected < 0) {
      // 4 wide road, 54 of 1080 pixels, sensitivity 0.6: 4 * (54 / 540) * 0.6.
      expected = moved;
      EXPECT_NEAR(moved, 0.24f, 1e-3f);
    }
    EXPECT_NEAR(moved, expected, 1e-4f) << c.frames;
  }
}

}  // namespace
