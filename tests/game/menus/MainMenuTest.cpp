/*
 * Checks which screen is up as the level session changes state, and what the main menu displays.
 * State changes enter through SetState or the start button and are read back from the manager's
 * active menus and the bus record. The main menu itself reacts to these changes, also while it is
 * hidden, and that lasts until it is destroyed.
 */
#include <gtest/gtest.h>

#include "GameMenusScene.h"
#include "engine/core/Log.h"
#include "game/menus/MainMenu.h"

namespace {

using game::SessionState;
using gamemenus::GameMenusScene;

class MainMenuTest : public GameMenusScene {};

TEST_F(MainMenuTest, ComingUpShowsThePlayersLevelAndCurrencyEachTime) {
  manager->Present<game::MainMenu>();
  EXPECT_EQ(mainMenu->levelText->text(), "Level 7");
  EXPECT_EQ(mainMenu->currencyText->text(), "40");

  PresentAndSettle<game::InGameMenu>();
  data.playerData->Level = 8;  // written without an event: only coming up shows it
  data.playerData->SetSoftCurrency(52);
  manager->Present<game::MainMenu>();
  EXPECT_EQ(mainMenu->levelText->text(), "Level 8");
  EXPECT_EQ(mainMenu->currencyText->text(), "52");
}

TEST_F(MainMenuTest, TheScreensFollowTheLevelSessionsState) {
  struct Case {
    SessionState state;
    game::Menu* shown;
  };
  const Case cases[] = {{SessionState::START, mainMenu},
                        {SessionState::COUNTDOWN, mainMenu},
                        {SessionState::PLAY, hud},
                        {SessionState::END_ANIMATION, endMenu},
                        {SessionState::END, mainMenu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // Every case begins with the main menu settled. The START, COUNTDOWN and END rows therefore
    // prove that it is still up, not that these states present it.
    PresentAndSettle<game::MainMenu>();
    session().SetState(c.state);
    EXPECT_EQ(manager->GetActiveMenu(), c.shown);
    // A size of 1 shows that the new screen replaced the main menu and was not stacked over it.
    EXPECT_EQ(manager->activeMenus().size(), 1u);
    EXPECT_TRUE(Shown(c.shown));
  }
}

TEST_F(MainMenuTest, EndAnimationShowsTheEndMenuWhileTheMainMenuIsHidden) {
  PresentAndSettle<game::InGameMenu>();
  ASSERT_FALSE(Shown(mainMenu));
  // The hidden main menu is the one that answers this change, so its subscription must not end
  // when its object is deactivated.
  session().SetState(SessionState::END_ANIMATION);
  EXPECT_EQ(manager->GetActiveMenu(), endMenu);
  EXPECT_FALSE(Shown(hud));
}

TEST_F(MainMenuTest, PlayWhileTheHudIsShownChangesNothing) {
  session().SetState(SessionState::PLAY);
  // Lets the fade-in finish before the progress is set. Alpha 1 and fill 0.4 are then both values
  // that a second appearance would reset to 0.
  Seconds(gamemenus::kFadeSeconds);
  data.playerData->SetLevelProgress(0.4f);
  engine::CanvasGroup* fade = hud->gameObject()->GetComponent<engine::CanvasGroup>();
  ASSERT_EQ(fade->alpha(), 1.0f);

  session().SetState(SessionState::PLAY);
  EXPECT_EQ(manager->activeMenus(), std::vector<game::IMenu*>{hud});
  EXPECT_FLOAT_EQ(hud->progressBar->fillAmount(), 0.4f) << "the HUD did not come up again";
  EXPECT_EQ(fade->alpha(), 1.0f) << "no new fade-in";
  EXPECT_TRUE(fade->interactable());
}

TEST_F(MainMenuTest, TheLevelTextFollowsLevelChangesWhileHidden) {
  PresentAndSettle<game::InGameMenu>();
  // Unlike a plain write to Level, SetLevel reaches the menu at once, without waiting for it to
  // come up.
  data.playerData->SetLevel(9);
  EXPECT_FALSE(Shown(mainMenu));
  EXPECT_EQ(mainMenu->levelText->text(), "Level 9");
}

TEST_F(MainMenuTest, TheStartButtonShowsTheHudAndStartsPlayOnce) {
  PresentAndSettle<game::MainMenu>();
  bus->Take();
  Click(mainMenu->startButton);
  EXPECT_EQ(manager->GetActiveMenu(), hud);
  EXPECT_FALSE(Shown(mainMenu));
  EXPECT_EQ(session().state(), SessionState::PLAY);
  // Comparing the whole record, rather than searching it, is what rules out a second state change.
  EXPECT_EQ(bus->Take(), std::vector<std::string>{"STATE_CHANGED 2"});
}

TEST_F(MainMenuTest, StartWithoutALevelSessionOnlyShowsTheHud) {
  PresentAndSettle<game::MainMenu>();
  // The session goes away after the menu has settled, so it is the click that meets the missing
  // session.
  data.sessionData.reset();
  bus->Take();
  engine::LogCapture log;
  Click(mainMenu->startButton);
  EXPECT_EQ(manager->GetActiveMenu(), hud);
  EXPECT_EQ(bus->Take(), std::vector<std::string>{});
  EXPECT_TRUE(log.Contains("no level session"));
}

TEST_F(MainMenuTest, ADestroyedMainMenuNoLongerListens) {
  engine.scene().Destroy(mainMenu->gameObject());
  // Lets a frame pass so that the destruction is carried out before the subscribers are counted.
  Frames(1);
  const std::size_t before = game::MiniBus::SubscriberCount(game::GameEvent::UPDATE_LEVEL);
  EXPECT_EQ(before, 0u) << "the main menu was the only listener";
  session().SetState(SessionState::PLAY);  // would reach a freed menu if it still listened
  // Nothing was presented in this test, and without the main menu nothing answers PLAY, so the
  // stack stays empty.
  EXPECT_EQ(manager->GetActiveMenu(), nullptr);
}

}  // namespace
