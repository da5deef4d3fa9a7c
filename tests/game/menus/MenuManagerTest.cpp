/*
 * Checks the stack of active menus: which are on it, which are shown, and in what order their
 * hooks run. The scene's menus write their hooks into one journal, which Take returns and empties,
 * so each comparison covers only what happened since the last one. The hooks before an appearance
 * or disappearance run inside the call, those after it once the delay of kShowFrames frames is
 * over. A popup goes on top of the stack, while another kind of menu closes what is there first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MenuTestScene.h"
#include "engine/scene/Scene.h"
#include "game/menus/MenuManager.h"

namespace {

using game::IMenu;
using menutest::HudMenu;
using menutest::Journal;
using menutest::kShowFrames;
using menutest::MainMenu;
using menutest::MenuScene;
using menutest::PauseMenu;
using menutest::UnusedMenu;

class MenuManagerTest : public testing::Test {
 protected:
  // Presents and lets the delayed hooks run.
  template <typename T>
  void PresentAndSettle() {
    scene.manager->Present<T>();
    scene.Frames(kShowFrames);
    // Drops the hooks of the preparation, so that a test's expectations hold only its own calls.
    scene.Take();
  }
  MenuScene scene;
};

TEST_F(MenuManagerTest, InitialisesEveryMenuUnderItInHierarchyOrderHiddenOnesIncluded) {
  // The scene has already initialised once; a second time empties the stack and starts over.
  scene.manager->Present<HudMenu>();
  scene.Take();
  scene.manager->InitializeMenus();
  // The HUD just presented gets no disappear hook: the stack is emptied without closing it. The
  // order is the one in which the scene added the menus.
  EXPECT_EQ(scene.Take(), (Journal{"Pause.OnInit", "Hud.OnInit", "Main.OnInit"}));
  EXPECT_EQ(scene.manager->GetActiveMenu(), nullptr);
  EXPECT_EQ(scene.hud->manager(), scene.manager);
}

TEST_F(MenuManagerTest, TheLastManagerMadeIsTheInstanceUntilItIsDestroyed) {
  EXPECT_EQ(game::MenuManager::Instance(), scene.manager);
  engine::GameObject* other = engine::GameObject::Create("OtherCanvas");
  auto* second = other->AddComponent<game::MenuManager>();
  EXPECT_EQ(game::MenuManager::Instance(), second);
  scene.engine.scene().Destroy(other);
  scene.Frames(1);
  // The first manager still exists but does not become the instance again.
  EXPECT_EQ(game::MenuManager::Instance(), nullptr);
}

TEST_F(MenuManagerTest, PresentingTheActiveMenuAgainRunsNoHook) {
  PresentAndSettle<HudMenu>();
  scene.manager->Present<HudMenu>();
  // Waits twice the show duration, so that a delayed hook would have shown up as well.
  scene.Frames(kShowFrames * 2);
  EXPECT_EQ(scene.Take(), Journal{});
  EXPECT_EQ(scene.Stack(), std::vector<IMenu*>{scene.hud});
  EXPECT_TRUE(MenuScene::Shown(scene.hud));
}

TEST_F(MenuManagerTest, APopupOverAnEmptyStackIsShownWithoutDefocusingAnything) {
  scene.manager->Present<PauseMenu>();
  EXPECT_EQ(scene.Take(), Journal{"Pause.OnBeforeAppear"});
  EXPECT_TRUE(MenuScene::Shown(scene.pause));
  EXPECT_EQ(scene.manager->GetActiveMenu(), scene.pause);
  // The focus waits for the end of the delay even though no other menu held it.
  scene.Frames(kShowFrames);
  EXPECT_EQ(scene.Take(), (Journal{"Pause.OnFocus", "Pause.OnAfterAppear"}));
}

TEST_F(MenuManagerTest, APopupOverTheHudKeepsItShownAndGivesTheFocusBackWhenClosed) {
  PresentAndSettle<HudMenu>();
  // The pause menu was added first of three, so only a move can bring it to index 2.
  ASSERT_EQ(scene.pause->transform().GetSiblingIndex(), 0);

  scene.manager->Present<PauseMenu>();
  EXPECT_EQ(scene.Take(), (Journal{"Hud.OnDefocus", "Pause.OnBeforeAppear"}));
  EXPECT_EQ(scene.Stack(), (std::vector<IMenu*>{scene.hud, scene.pause}));
  EXPECT_TRUE(MenuScene::Shown(scene.hud));
  EXPECT_TRUE(MenuScene::Shown(scene.pause));
  EXPECT_EQ(scene.pause->transform().GetSiblingIndex(), 2) << "the popup is drawn last";
  scene.Frames(kShowFrames);
  EXPECT_EQ(scene.Take(), (Journal{"Pause.OnFocus", "Pause.OnAfterAppear"}));

  scene.manager->Close<PauseMenu>();
  // The HUD gets the focus back inside the call, before the pause menu is told, after its delay,
  // that it lost it.
  EXPECT_EQ(scene.Take(), (Journal{"Pause.OnBeforeDisappear", "Hud.OnFocus"}));
  EXPECT_EQ(scene.Stack(), std::vector<IMenu*>{scene.hud});
  EXPECT_TRUE(MenuScene::Shown(scene.hud));
  EXPECT_FALSE(MenuScene::Shown(scene.pause));
  // The pause menu's object is already inactive here, and its delayed hooks run all the same.
  scene.Frames(kShowFrames);
  EXPECT_EQ(scene.Take(), (Journal{"Pause.OnDefocus", "Pause.OnAfterDisappear"}));
}

TEST_F(MenuManagerTest, AMenuThatIsNoPopupClosesBothStackedMenusBottomFirst) {
  PresentAndSettle<HudMenu>();
  PresentAndSettle<PauseMenu>();

  scene.manager->Present<MainMenu>();
  EXPECT_EQ(scene.Take(),
            (Journal{"Hud.OnBeforeDisappear", "Pause.OnBeforeDisappear", "Main.OnBeforeAppear"}));
  EXPECT_EQ(scene.Stack(), std::vector<IMenu*>{scene.main});
  EXPECT_FALSE(MenuScene::Shown(scene.hud));
  EXPECT_FALSE(MenuScene::Shown(scene.pause));
  EXPECT_TRUE(MenuScene::Shown(scene.main));

  // The delayed hooks come menu by menu, in the order of the calls above, and not all OnDefocus
  // first.
  scene.Frames(kShowFrames);
  EXPECT_EQ(scene.Take(),
            (Journal{"Hud.OnDefocus", "Hud.OnAfterDisappear", "Pause.OnDefocus",
                     "Pause.OnAfterDisappear", "Main.OnFocus", "Main.OnAfterAppear"}));
}

TEST_F(MenuManagerTest, ClosingAMenuBelowTheTopOnlyFocusesTheTop) {
  PresentAndSettle<HudMenu>();
  PresentAndSettle<PauseMenu>();

  // The HUD is not the active menu, so it is neither hidden nor unstacked. The call still ends by
  // focusing the top, which had the focus already.
  scene.manager->Close<HudMenu>();
  EXPECT_EQ(scene.Take(), Journal{"Pause.OnFocus"});
  EXPECT_EQ(scene.Stack(), (std::vector<IMenu*>{scene.hud, scene.pause}));
  EXPECT_TRUE(MenuScene::Shown(scene.hud));
  scene.Frames(kShowFrames);
  EXPECT_EQ(scene.Take(), Journal{});
}

TEST_F(MenuManagerTest, CloseAllHidesEveryShownMenuAndRunsNoFocusHook) {
  PresentAndSettle<HudMenu>();
  PresentAndSettle<PauseMenu>();
  scene.manager->CloseAll();
  // No frame has passed since the call, so the hooks that wait for the disappearance are not
  // covered here.
  EXPECT_EQ(scene.Take(), (Journal{"Hud.OnBeforeDisappear", "Pause.OnBeforeDisappear"}));
  EXPECT_EQ(scene.manager->GetActiveMenu(), nullptr);

  // Closing with an empty stack focuses nothing.
  scene.manager->Close<PauseMenu>();
  EXPECT_EQ(scene.Take(), Journal{});
}

TEST_F(MenuManagerTest, APopupAlreadyBelowTheTopIsStackedAgain) {
  PresentAndSettle<PauseMenu>();
  // Only another popup can go over it; the HUD made one for this case.
  scene.hud->isPopup = true;
  PresentAndSettle<HudMenu>();
  // Present compares only with the top of the stack. That is the HUD, so the pause menu at the
  // bottom does not keep a second entry from being added.
  scene.manager->Present<PauseMenu>();
  EXPECT_EQ(scene.Stack(), (std::vector<IMenu*>{scene.pause, scene.hud, scene.pause}));

  // Closing takes out the first occurrence; the top is the pause menu still.
  scene.Take();
  scene.manager->Close<PauseMenu>();
  EXPECT_EQ(scene.Stack(), (std::vector<IMenu*>{scene.hud, scene.pause}));
  // Both hooks go to the same object: it is told that it disappears and then, as it is still on
  // top, that it has the focus.
  EXPECT_EQ(scene.Take(), (Journal{"Pause.OnBeforeDisappear", "Pause.OnFocus"}));
}

TEST_F(MenuManagerTest, MenusOfATypeThatIsNotUnderTheManagerAreIgnored) {
  PresentAndSettle<HudMenu>();
  // No menu of this type was found at initialisation, so both calls end early. Close does not even
  // focus the HUD again, as it would for a known menu below the top.
  scene.manager->Present<UnusedMenu>();
  scene.manager->Close<UnusedMenu>();
  scene.Frames(kShowFrames);
  EXPECT_EQ(scene.Take(), Journal{});
  EXPECT_EQ(scene.Stack(), std::vector<IMenu*>{scene.hud});
}

}  // namespace
