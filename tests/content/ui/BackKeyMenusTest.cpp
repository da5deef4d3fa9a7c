// The back key (Esc) on the game's screens, the whole game headless: the HUD's pause button
// during play, the pause menu's resume button there, nothing elsewhere.

#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/input/BackKey.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PauseMenu.h"
#include "game/model/GameData.h"
#include "game/views/PlayerViewController.h"
#include "sdk/mediation/MediationAgent.h"
#include "support/GameFixture.h"

namespace {

using game::SessionState;
using testing_support::GameFixture;

class BackKeyMenusTest : public testing::Test {
 protected:
  void SetUp() override {
    // No advert in the way of resume unless a test shows one.
    sdk::MediationAgent::SetAdsDisabled(true);
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a level
    // that is ready.
    ASSERT_TRUE(game_.RunUntilLevelReady());
  }
  // The switch is static and outlasts the fixture, so it is put back even though one test already
  // turns adverts on itself.
  void TearDown() override { sdk::MediationAgent::SetAdsDisabled(false); }

  game::IMenu* Top() { return game::MenuManager::Instance()->GetActiveMenu(); }
  // The `true` includes inactive objects, so the menu is found while it is hidden too.
  game::PauseMenu* Pause() {
    return game::MenuManager::Instance()->gameObject()->GetComponentInChildren<game::PauseMenu>(
        true);
  }
  // Being the active menu is not enough: the menu is on top right after the press, but its group
  // becomes interactable only later in the fade-in.
  bool PauseMenuUp() {
    const auto* group = Pause()->gameObject()->GetComponent<engine::CanvasGroup>();
    return Top() == Pause() && group->interactable();
  }
  float BrushZ() { return game_.session()->player->transform().position().z; }

  // The press takes effect in the frame that follows, so callers can check the outcome straight
  // away.
  void Press() {
    engine::BackKey::InjectPress();
    game_.Frame();
  }
  void StartPlaying() {
    game_.TouchDown();
    game_.Frames(30);
    game_.TouchUp();
    game_.Frame();
    ASSERT_EQ(game_.session()->state(), SessionState::PLAY);
  }

  GameFixture game_;
};

TEST_F(BackKeyMenusTest, OnTheMainMenuItDoesNothing) {
  // The first wait lets the menu settle, so that the press is not ignored merely for coming too
  // early; the second gives a late reaction time to show.
  game_.Frames(30);
  Press();
  game_.Frames(30);
  EXPECT_EQ(game_.session()->state(), SessionState::START);
  EXPECT_NE(dynamic_cast<game::MainMenu*>(Top()), nullptr);
  EXPECT_FALSE(game_.session()->isPaused);
}

TEST_F(BackKeyMenusTest, DuringPlayItPausesAndOnThePauseMenuItResumes) {
  StartPlaying();
  Press();
  EXPECT_TRUE(game_.session()->isPaused) << "the HUD's pause button";
  EXPECT_EQ(Top(), Pause());
  // Taken right at the pause, so the comparison after the fade-in covers all the frames in
  // between.
  const float z = BrushZ();
  // A second press while the menu still fades in is not a click on resume yet.
  Press();
  ASSERT_TRUE(game_.RunUntil([&] { return PauseMenuUp(); }, 120));
  EXPECT_TRUE(game_.session()->isPaused);
  EXPECT_FLOAT_EQ(BrushZ(), z) << "the level stands still under the pause menu";

  Press();
  EXPECT_FALSE(game_.session()->isPaused) << "the pause menu's resume button";
  EXPECT_NE(Top(), Pause());
  game_.Frames(10);
  EXPECT_GT(BrushZ(), z);
  EXPECT_EQ(game_.session()->state(), SessionState::PLAY);
}

TEST_F(BackKeyMenusTest, AnAdvertOverThePauseMenuTakesThePress) {
  StartPlaying();
  Press();
  ASSERT_TRUE(game_.RunUntil([&] { return PauseMenuUp(); }, 120));
  sdk::MediationAgent::SetAdsDisabled(false);
  sdk::MediationAgent& ads = engine::Engine::Get<sdk::MediationAgent>();
  // With no load delay and a fill rate of 1 the advert is ready quickly, and its five seconds keep
  // it on screen when the press comes.
  ads.Configure({.loadDelaySeconds = 0, .fillRate = 1, .interstitialSeconds = 5});
  ads.LoadInterstitial();
  ASSERT_TRUE(game_.RunUntil([&] { return ads.IsInterstitialReady(); }, 60));
  ads.ShowInterstitial();
  game_.Frame();
  ASSERT_TRUE(ads.isShowingAd());
  Press();
  // The pause menu was already interactable before the advert opened, so a press that got through
  // to it would have resumed the game here.
  EXPECT_TRUE(game_.session()->isPaused);
  EXPECT_EQ(Top(), Pause());
}

}  // namespace
