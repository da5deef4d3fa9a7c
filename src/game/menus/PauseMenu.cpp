/*
 * Connects the pause popup's buttons and carries out their clicks. Resume and home hand their work
 * to the advert request as a continuation, so the event and the menu changes happen when that
 * runs, while settings opens directly.
 */
#include "game/menus/PauseMenu.h"

#include "engine/core/Assert.h"
#include "engine/ui/Button.h"
#include "game/business/ZelBusinessManager.h"
#include "game/core/MiniBus.h"
#include "game/menus/IMenuManager.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SettingsMenu.h"

namespace game {

void PauseMenu::Start() {
  GH_ASSERT(resumeButton != nullptr, "PauseMenu: the scene sets no resumeButton");
  GH_ASSERT(homeButton != nullptr, "PauseMenu: the scene sets no homeButton");
  resumeButton->onClick().AddListener(
      engine::ClickEvent::Handler::Bind<&PauseMenu::OnResumeButton>(this));
  homeButton->onClick().AddListener(
      engine::ClickEvent::Handler::Bind<&PauseMenu::OnHomeButton>(this));
  if (settingsButton != nullptr) {
    settingsButton->onClick().AddListener(
        engine::ClickEvent::Handler::Bind<&PauseMenu::OnSettingsButton>(this));
  }
}

void PauseMenu::OnResumeButton() {
  // Captures nothing: the menu comes in as a parameter from WhileAlive, so the pending callback
  // holds no pointer of its own to a menu that may go away.
  const auto resume = [](PauseMenu& menu, bool /*shown*/) {
    MiniBus::PublishGameEvent(GameEvent::RESUME_BUTTON_CLICK, EventPayload{{"pause", false}});
    menu.menuManager()->Close<PauseMenu>();
  };
  ZelBusinessManager::ShowAdOrSkip(ZelAdUnitType::INTERSTITIAL, WhileAlive<PauseMenu>(resume));
}

void PauseMenu::OnHomeButton() {
  const auto goHome = [](PauseMenu& menu, bool /*shown*/) {
    // In this order: the main menu is already up when the level session ends.
    IMenuManager* manager = menu.menuManager();
    // The manager was fetched before this close, so presenting the next menu does not go through a
    // menu that has just been closed.
    manager->Close<PauseMenu>();
    manager->Present<MainMenu>();
    MiniBus::PublishGameEvent(GameEvent::HOME_BUTTON_CLICK);
  };
  ZelBusinessManager::ShowAdOrSkip(ZelAdUnitType::INTERSTITIAL, WhileAlive<PauseMenu>(goHome));
}

void PauseMenu::OnSettingsButton() { menuManager()->Present<SettingsMenu>(); }

}  // namespace game
