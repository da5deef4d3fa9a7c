/*
 * Turns a press of the back key into the action that suits the menu in front. While enabled, the
 * component listens to the engine's BackKey, and OnBack asks the canvas's MenuManager for the
 * active menu: settings handle the press themselves, the pause menu resumes, and the HUD pauses a
 * level in play. Under other menus the press does nothing.
 */
#include "content/ui/BackKeyMenus.h"

#include "engine/app/Engine.h"
#include "engine/core/Assert.h"
#include "engine/input/BackKey.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/SceneRoot.h"
#include "game/menus/InGameMenu.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/SettingsMenu.h"
#include "game/model/GameData.h"
#include "sdk/mediation/MediationAgent.h"

namespace content {

void BackKeyMenus::OnEnable() {
  engine::Engine::Get<engine::BackKey>().AddListener(
      engine::BackKey::Handler::Bind<&BackKeyMenus::OnBack>(this));
}

void BackKeyMenus::OnDisable() {
  // Built from the same method and object as in OnEnable, since that pair is what identifies the
  // listener to remove.
  engine::Engine::Get<engine::BackKey>().RemoveListener(
      engine::BackKey::Handler::Bind<&BackKeyMenus::OnBack>(this));
}

void BackKeyMenus::OnBack() {
  // An advert takes every input until it is closed.
  if (const sdk::MediationAgent* ads = engine::Engine::Find<sdk::MediationAgent>();
      ads && ads->isShowingAd()) {
    return;
  }
  auto* menus = gameObject()->GetComponent<game::MenuManager>();
  if (menus == nullptr) return;  // a canvas without the game's menus
  // If this is null, each cast below gives null too and the press is ignored.
  game::IMenu* top = menus->GetActiveMenu();
  if (auto* settings = dynamic_cast<game::SettingsMenu*>(top)) {
    settings->OnBack();
    return;
  }
  if (auto* pause = dynamic_cast<game::PauseMenu*>(top)) {
    // As a click would: not while the menu is still fading in.
    GH_ASSERT(pause->resumeButton != nullptr, "BackKeyMenus: the pause menu has no resumeButton");
    pause->resumeButton->Press();

    return;
  }
  if (auto* hud = dynamic_cast<game::InGameMenu*>(top)) {
    const game::GameData* data = game::SceneRoot::gameData();
    // Between two levels there is no session, so a press then must not reach the pause call.
    const game::SessionData* session = data ? data->sessionData.get() : nullptr;
    if (session != nullptr && session->state() == game::SessionState::PLAY && !session->isPaused) {
      hud->OnPauseButtonClick();
    }
  }
}

}  // namespace content
