/*
 * Checks what a menu does around its appearance: the timing of its hooks, its fade, the blocking
 * of clicks, its log line, its controllers and its sibling place. Two clocks are involved, since
 * the fade goes on at time scale 0 while the delayed hooks stand still. Time moves only through
 * the scene's Frames, so a show duration of 0.25 s ends exactly on the fourth frame. A test that
 * adds controllers must initialise the menus again, because that is when they are collected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestScene.h"
#include "engine/core/Log.h"
#include "engine/input/TouchInput.h"
#include "engine/time/Time.h"
#include "game/core/Dbg.h"
#include "game/menus/Menu.h"

namespace {

using menutest::HudMenu;
using menutest::Journal;
using menutest::kShowFrames;
using menutest::MainMenu;
using menutest::MenuScene;
using menutest::PauseMenu;

class MenuTest : public testing::Test {
 protected:
  MenuScene scene;
};

TEST_F(MenuTest, TheHooksAfterAnAppearanceWaitForTheFirstControllersShowDuration) {
  // A second, longer controller does not change the timing.
  auto* slow = scene.hud->gameObject()->AddComponent<game::MenuAnimationController>();
  // This controller comes second on the object. If the longest one counted, the hooks would come
  // after 16 frames and not after 4.
  slow->showAnimationDuration = 1;
  scene.manager->InitializeMenus();
  scene.Take();

  scene.manager->Present<HudMenu>();
  EXPECT_EQ(scene.Take(), Journal{"Hud.OnBeforeAppear"});
  // Three frames make 0.1875 s, just short of the delay; the fourth completes it.
  scene.Frames(kShowFrames - 1);
  EXPECT_EQ(scene.Take(), Journal{});
  scene.Frames(1);
  EXPECT_EQ(scene.Take(), (Journal{"Hud.OnFocus", "Hud.OnAfterAppear"}));
}

TEST_F(MenuTest, AMenuClosedWhileItAppearsStillGetsEveryHookInTurn) {
  scene.manager->Present<MainMenu>();
  scene.Frames(1);
  // Closing does not cancel the waiting hooks. The appearance runs from frame 0 to 4 and the
  // disappearance from 1 to 5, so their delayed hooks come one frame apart and in the right order.
  scene.manager->Close<MainMenu>();
  EXPECT_EQ(scene.Take(), (Journal{"Main.OnBeforeAppear", "Main.OnBeforeDisappear"}));
  EXPECT_FALSE(MenuScene::Shown(scene.main));

  scene.Frames(kShowFrames - 1);  // the appearance's delay is over
  EXPECT_EQ(scene.Take(), (Journal{"Main.OnFocus", "Main.OnAfterAppear"}));
  scene.Frames(1);  // and then the disappearance's
  EXPECT_EQ(scene.Take(), (Journal{"Main.OnDefocus", "Main.OnAfterDisappear"}));
}

TEST_F(MenuTest, TheFadeRunsInRealTimeWhileTheHooksWaitInGameTime) {
  // Stops game time only. If the fade depended on it, the alpha would stay at 0 and the group
  // would never open while the game is paused.
  engine::Time::SetTimeScale(0);
  scene.manager->Present<HudMenu>();
  engine::CanvasGroup* group = MenuScene::Group(scene.hud);
  EXPECT_EQ(group->alpha(), 0.0f);
  scene.Frames(kShowFrames * 2);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(group->interactable());
  EXPECT_EQ(scene.Take(), Journal{"Hud.OnBeforeAppear"});

  engine::Time::SetTimeScale(1);
  // None of the frames at scale 0 counted, so the hooks still need the full delay.
  scene.Frames(kShowFrames);
  EXPECT_EQ(scene.Take(), (Journal{"Hud.OnFocus", "Hud.OnAfterAppear"}));
}

TEST_F(MenuTest, ButtonsDoNotReactDuringTheFadeIn) {
  scene.manager->Present<MainMenu>();
  engine::CanvasGroup* group = MenuScene::Group(scene.main);
  float lastAlpha = group->alpha();
  // A click posted after frame n lands at the start of frame n + 1, before that frame's fade
  // step: the last one that meets the fade still under way is posted after frame 3.
  for (int frame = 1; frame < kShowFrames; ++frame) {
    SCOPED_TRACE(frame);
    scene.Frames(1);
    EXPECT_GT(group->alpha(), lastAlpha);
    lastAlpha = group->alpha();
    EXPECT_FALSE(group->interactable());
    // This only asserts that the click was posted. Whether it had an effect shows in scene.clicks
    // after the next frame.
    ASSERT_TRUE(engine::TouchInput::ClickButton(*scene.mainButton));
  }
  // Handles the click posted after frame 3 while the group is still shut, then takes the last fade
  // step, which opens it.
  scene.Frames(1);
  EXPECT_EQ(scene.clicks, 0);
  EXPECT_TRUE(group->interactable());

  ASSERT_TRUE(engine::TouchInput::ClickButton(*scene.mainButton));
  scene.Frames(1);
  EXPECT_EQ(scene.clicks, 1);
}

TEST_F(MenuTest, AppearingIsLoggedInGoldWithTheMenusTypeWhenLoggingIsOn) {
  for (const bool loggable : {false, true}) {
    SCOPED_TRACE(loggable ? "logging on" : "logging off");
    const bool before = game::Dbg::isLoggable;
    game::Dbg::isLoggable = loggable;
    engine::LogCapture capture;
    scene.manager->Present<HudMenu>();
    scene.manager->Present<PauseMenu>();
    scene.Frames(kShowFrames);
    // The flag is static and would carry over into other tests, so it is put back before anything
    // is checked.
    game::Dbg::isLoggable = before;

    const std::vector<std::string> expected =
        loggable
            ? std::vector<std::string>{"<color=#FFD700>[Menu] : Present Menu =>[HudMenu]</color>",
                                       "<color=#FFD700>[Menu] : Present Menu =>[PauseMenu]</color>"}
            : std::vector<std::string>{};
    EXPECT_EQ(capture.lines(), expected);
    // Empties the stack and lets the waiting hooks run, so that the second pass starts with both
    // menus hidden, like the first.
    scene.manager->CloseAll();
    scene.Frames(kShowFrames);
  }
}

TEST_F(MenuTest, TheControllersAreThoseOnTheMenuAndItsActiveDescendantsInHierarchyOrder) {
  engine::GameObject* menu = scene.main->gameObject();
  engine::GameObject* panel = engine::GameObject::Create("Panel", &menu->transform());
  engine::GameObject* deep = engine::GameObject::Create("Deep", &panel->transform());
  engine::GameObject* hidden = engine::GameObject::Create("Hidden", &menu->transform());
  auto* inPanel = panel->AddComponent<game::MenuAnimationController>();
  auto* inDeep = deep->AddComponent<game::MenuAnimationController>();
  hidden->AddComponent<game::MenuAnimationController>();
  // An inactive child is left out together with its controller. The menu's own object is inactive
  // too at this point, yet its controller counts.
  hidden->SetActive(false);
  scene.manager->InitializeMenus();

  const std::vector<game::MenuAnimationController*> expected = {
      menu->GetComponent<game::MenuAnimationController>(), inPanel, inDeep};
  EXPECT_EQ(scene.main->menuAnimationControllers(), expected);
}

TEST_F(MenuTest, APopupMovesToTheLastSiblingPlaceAndOtherMenusKeepTheirPlace) {
  scene.manager->Present<HudMenu>();
  EXPECT_EQ(scene.hud->transform().GetSiblingIndex(), 1);
  scene.manager->Present<PauseMenu>();
  EXPECT_EQ(scene.pause->transform().GetSiblingIndex(), 2);
  // The order was pause, HUD, main and is now HUD, main, pause. The HUD's index drops from 1 to 0
  // only because the pause menu left the place before it.
  EXPECT_EQ(scene.hud->transform().GetSiblingIndex(), 0);
}

}  // namespace
