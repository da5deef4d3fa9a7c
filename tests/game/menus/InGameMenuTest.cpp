/*
 * Checks how the HUD turns progress into a bar fill and marker positions, and what it resets when
 * it is presented. The tests drive it through the player data, through UPDATE_PROGRESS on the
 * static MiniBus or by calling its button handler, then read the widgets or the bus record.
 * Presenting the HUD empties the bar, so progress that should stay visible has to be set after
 * that.
 */
#include <gtest/gtest.h>

#include "GameMenusScene.h"
#include "game/menus/InGameMenu.h"
#include "game/model/GameElementType.h"

namespace {

using game::GameElementType;
using gamemenus::GameMenusScene;
using gamemenus::kStripWidth;

class InGameMenuTest : public GameMenusScene {
 protected:
  static float X(const engine::RectTransform* marker) {
    return marker->transform().localPosition().x;
  }
  // Writes back the whole position with only x replaced, so the y checked after each case is still
  // the scene's own.
  static void PlaceAt(engine::RectTransform* marker, float x) {
    engine::Vec3 p = marker->transform().localPosition();
    p.x = x;
    marker->transform().SetLocalPosition(p);
  }
};

TEST_F(InGameMenuTest, ForLevel7ItShows7And8WithAnEmptyBarAndNoRank) {
  // Fills the bar and shows the rank first, so that the empty bar and the hidden rank below must
  // be the work of Present.
  data.playerData->SetLevelProgress(0.6f);
  ASSERT_FLOAT_EQ(hud->progressBar->fillAmount(), 0.6f);
  hud->rankText->SetText("1st");
  ASSERT_TRUE(Shown(hud->rankText));

  manager->Present<game::InGameMenu>();
  EXPECT_EQ(hud->currentLevel->text(), "7");
  EXPECT_EQ(hud->nextLevel->text(), "8 ");
  EXPECT_EQ(hud->progressBar->fillAmount(), 0.0f);
  EXPECT_FALSE(Shown(hud->rankText));
  EXPECT_FALSE(Shown(hud->pauseButton)) << "hidden since the HUD was initialised";
}

TEST_F(InGameMenuTest, ProgressFillsTheBarAndMovesTheMarkerOfItsElement) {
  struct Case {
    GameElementType type;
    float progress;
    float fill;     // of the bar afterwards; it starts at 0.3
    float playerX;  // the markers start at x = 123
    float enemyX;
  };
  const float w = kStripWidth;
  // A marker's x is (progress - 0.5) * w: 0 gives -0.5 * w and 1.5 gives w. The enemy's 0.25 gives
  // -0.25 * w and leaves the bar alone.
  const Case cases[] = {
      {GameElementType::PLAYER, 0.5f, 0.5f, 0, 123},
      {GameElementType::PLAYER, 0.0f, 0.0f, -0.5f * w, 123},
      {GameElementType::PLAYER, 1.0f, 1.0f, 0.5f * w, 123},
      {GameElementType::PLAYER, 1.5f, 1.0f, w, 123},  // the bar stops full, the marker does not
      {GameElementType::ENEMY, 0.25f, 0.3f, 123, -0.25f * w},
  };
  // The HUD listens whether it is shown or not; here it has never been shown.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.progress);
    // All cases share one HUD, so each starts again from known values; otherwise the last result
    // could pass for this one.
    hud->progressBar->SetFillAmount(0.3f);
    PlaceAt(hud->playerMarker, 123);
    PlaceAt(hud->enemyMarker, 123);
    game::MiniBus::PublishGameEvent(game::GameEvent::UPDATE_PROGRESS,
                                    game::EventPayload{{"progress", c.progress}, {"type", c.type}});
    EXPECT_NEAR(hud->progressBar->fillAmount(), c.fill, 1e-5f);
    EXPECT_NEAR(X(hud->playerMarker), c.playerX, 1e-3f);
    EXPECT_NEAR(X(hud->enemyMarker), c.enemyX, 1e-3f);
    EXPECT_NEAR(hud->playerMarker->transform().localPosition().y, 7, 1e-4f) << "y is kept";
  }
}

TEST_F(InGameMenuTest, ThePlayersProgressReachesTheShownHud) {
  PresentAndSettle<game::InGameMenu>();
  data.playerData->SetLevelProgress(0.5f);
  EXPECT_FLOAT_EQ(hud->progressBar->fillAmount(), 0.5f);
  EXPECT_NEAR(X(hud->playerMarker), 0, 1e-3f);
  // The marker is drawn where it was put: at the middle of the strip on the screen.
  EXPECT_NEAR(hud->playerMarker->ScreenCenter().x, hud->markerContainer->ScreenCenter().x, 0.5f);
}

TEST_F(InGameMenuTest, ItsPauseButtonWouldAskToPause) {
  bus->Take();
  // The button stays hidden, so its handler is called directly.
  hud->OnPauseButtonClick();
  EXPECT_EQ(bus->Take(), std::vector<std::string>{"RESUME true"});
}

}  // namespace
