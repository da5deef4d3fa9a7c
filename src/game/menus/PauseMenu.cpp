#include "game/menus/PauseMenu.h"

#include "engine/ui/Button.h"
#include "game/business/ZelBusinessManager.h"
#include "game/core/MiniBus.h"
#include "game/menus/IMenuManager.h"
#include "game/menus/MainMenu.h"

namespace game {

PauseMenu::PauseMenu() : self_(std::make_shared<PauseMenu*>(this)) {}

PauseMenu::~PauseMenu() = default;

void PauseMenu::Start() {
  if (resumeButton != nullptr) {
    resumeButton->onClick().AddListener(
        engine::ClickEvent::Handler::Bind<&PauseMenu::OnResumeButton>(this));
  }
  if (homeButton != nullptr) {
    homeButton->onClick().AddListener(
        engine::ClickEvent::Handler::Bind<&PauseMenu::OnHomeButton>(this));
  }
}

void PauseMenu::OnResumeButton() {
  std::weak_ptr<PauseMenu*> alive = self_;
  ZelBusinessManager::ShowAdOrSkip(ZelAdUnitType::INTERSTITIAL, [alive](bool /*shown*/) {
    const std::shared_ptr<PauseMenu*> menu = alive.lock();
    if (menu == nullptr) return;
    MiniBus::PublishGameEvent(GameEvent::RESUME_BUTTON_CLICK, EventPayload{{"pause", false}});
    (*menu)->menuManager()->Close<PauseMenu>();
  });
}

void PauseMenu::OnHomeButton() {
  std::weak_ptr<PauseMenu*> alive = self_;
  ZelBusinessManager::ShowAdOrSkip(ZelAdUnitType::INTERSTITIAL, [alive](bool /*shown*/) {
    const std::shared_ptr<PauseMenu*> menu = alive.lock();
    if (menu == nullptr) return;
    // In this order: the main menu is already up when the level session ends.
    IMenuManager* manager = (*menu)->menuManager();
    manager->Close<PauseMenu>();
    manager->Present<MainMenu>();
    MiniBus::PublishGameEvent(GameEvent::HOME_BUTTON_CLICK);
  });
}

}  // namespace game
