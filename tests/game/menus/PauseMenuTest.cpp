#include <gtest/gtest.h>

#include "GameMenusScene.h"
#include "engine/app/Engine.h"
#include "game/menus/PauseMenu.h"

namespace {

using game::SessionState;
using gamemenus::GameMenusScene;
using Events = std::vector<std::string>;

// Playing with the HUD up, the application went to the background: the level session has
// presented the pause menu over the HUD. The parameter: whether an interstitial can be shown.
class PauseMenuTest : public GameMenusScene, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    AddBusiness();
    if (adReady()) MakeAnAdReady();
    session().SetState(SessionState::PLAY);
    Seconds(gamemenus::kFadeSeconds);
    PresentAndSettle<game::PauseMenu>();
    ASSERT_EQ(manager->activeMenus(), (std::vector<game::IMenu*>{hud, pauseMenu}));
    bus->Take();
  }
  static bool adReady() { return GetParam(); }
  static bool AdOnScreen() { return engine::Engine::Get<sdk::MediationAgent>().isShowingAd(); }
  // When an advert came up, it closes by itself after its duration.
  void WaitForTheAdvert() {
    ASSERT_EQ(AdOnScreen(), adReady());
    if (!adReady()) return;
    EXPECT_EQ(bus->Take(), Events{}) << "nothing happens while the advert is up";
    EXPECT_TRUE(Shown(pauseMenu));
    Seconds(gamemenus::TestAdSettings().interstitialDurationSeconds);
    ASSERT_FALSE(AdOnScreen());
  }
};

TEST_P(PauseMenuTest, ResumeGoesBackToTheLevelAndTheHud) {
  Click(pauseMenu->resumeButton);
  WaitForTheAdvert();
  EXPECT_EQ(bus->Take(), Events{"RESUME false"});
  EXPECT_EQ(manager->activeMenus(), std::vector<game::IMenu*>{hud});
  EXPECT_FALSE(Shown(pauseMenu));
  EXPECT_TRUE(Shown(hud));
}

TEST_P(PauseMenuTest, HomeShowsTheMainMenuBeforeTheLevelEnds) {
  game::IMenu* shownAtHome = nullptr;
  bus->onHome = [&] { shownAtHome = manager->GetActiveMenu(); };
  Click(pauseMenu->homeButton);
  WaitForTheAdvert();
  EXPECT_EQ(bus->Take(), Events{"HOME"});
  EXPECT_EQ(shownAtHome, mainMenu);
  EXPECT_EQ(manager->activeMenus(), std::vector<game::IMenu*>{mainMenu});
  EXPECT_FALSE(Shown(hud));
  EXPECT_FALSE(Shown(pauseMenu));
}

// Only with an advert: without one the button acts at once, before the menu can go.
using PauseMenuAdvertTest = PauseMenuTest;

TEST_P(PauseMenuAdvertTest, AnAdvertThatClosesAfterTheMenuIsGoneDoesNothing) {
  Click(pauseMenu->homeButton);
  ASSERT_TRUE(AdOnScreen());
  engine.scene().Destroy(pauseMenu->gameObject());
  Frames(1);
  Seconds(gamemenus::TestAdSettings().interstitialDurationSeconds);
  ASSERT_FALSE(AdOnScreen());
  EXPECT_EQ(bus->Take(), Events{});
  EXPECT_FALSE(Shown(mainMenu));
}

INSTANTIATE_TEST_SUITE_P(Adverts, PauseMenuTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "AdReady" : "NoAdReady";
                         });
INSTANTIATE_TEST_SUITE_P(Adverts, PauseMenuAdvertTest, testing::Values(true),
                         [](const testing::TestParamInfo<bool>&) { return "AdReady"; });

}  // namespace
