/*
 * Shows the level and currency between levels and turns session states into screens. Pressing
 * start puts the session in PLAY, and the state change comes back over the bus to OnStateChanged,
 * which picks the menu to present. Presenting goes through the manager that Menu::OnInit stores,
 * so OnInit must come before any click or event.
 */
#include "game/menus/MainMenu.h"

#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/MiniBus.h"
#include "game/core/SceneRoot.h"
#include "game/menus/EndGameMenu.h"
#include "game/menus/IMenuManager.h"
#include "game/menus/InGameMenu.h"
#include "game/menus/SettingsMenu.h"
#include "game/model/GameData.h"

namespace game {

namespace {

// Shared by ShowPlayer and OnLevel, so that both write the same form: 7 becomes "Level 7".
std::string LevelLabel(int level) { return "Level " + std::to_string(level); }

}  // namespace

// Also here: a menu that was never shown has had no Awake, so it gets no OnDestroy either.
MainMenu::~MainMenu() { Unsubscribe(); }

void MainMenu::OnInit(IMenuManager& menuManager) {
  // Must precede the subscriptions: the handlers use menuManager(), which is nullptr until the
  // base has stored it.
  Menu::OnInit(menuManager);
  MiniBus::SubscribeToEvent(GameEvent::UPDATE_LEVEL,
                            MiniBus::Handler::Bind<&MainMenu::OnLevel>(this));
  MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED,
                            MiniBus::Handler::Bind<&MainMenu::OnStateChanged>(this));
  subscribed_ = true;
  GH_ASSERT(startButton != nullptr, "MainMenu: the scene sets no startButton");
  startButton->onClick().AddListener(engine::ClickEvent::Handler::Bind<&MainMenu::OnStart>(this));
  if (settingsButton != nullptr) {
    settingsButton->onClick().AddListener(
        engine::ClickEvent::Handler::Bind<&MainMenu::OnSettings>(this));
  }
}

void MainMenu::OnBeforeAppear() {
  Menu::OnBeforeAppear();
  ShowPlayer();
}

void MainMenu::ShowPlayer() {
  // Looked up at each call instead of being kept in a field, so the texts come from the record in
  // place at that moment.
  const GameData* data = SceneRoot::gameData();
  if (data == nullptr || data->playerData == nullptr) {
    engine::Log::Warning("MainMenu: no player record to show");
    return;
  }
  GH_ASSERT(levelText != nullptr, "MainMenu: the scene sets no levelText");
  GH_ASSERT(currencyText != nullptr, "MainMenu: the scene sets no currencyText");
  levelText->SetText(LevelLabel(data->playerData->level()));
  currencyText->SetText(std::to_string(data->playerData->softCurrency()));
}

void MainMenu::OnDestroy() { Unsubscribe(); }

void MainMenu::Unsubscribe() {
  if (!subscribed_) return;  // quiet: already unsubscribed
  subscribed_ = false;
  MiniBus::UnsubscribeFromEvent(GameEvent::UPDATE_LEVEL,
                                MiniBus::Handler::Bind<&MainMenu::OnLevel>(this));
  MiniBus::UnsubscribeFromEvent(GameEvent::STATE_CHANGED,
                                MiniBus::Handler::Bind<&MainMenu::OnStateChanged>(this));
}

void MainMenu::OnLevel(const EventPayload& payload) {
  // The number comes from the event, not from the player's record, so the label does not depend on
  // when the record is updated.
  const int level = payload.Get<int>("level");
  GH_ASSERT(levelText != nullptr, "MainMenu: the scene sets no levelText");
  levelText->SetText(LevelLabel(level));
}

void MainMenu::OnStateChanged(const EventPayload& payload) {
  switch (payload.Get<SessionState>("state")) {
    case SessionState::PLAY:
      // After a press of start the HUD is already on top and PresentMenu returns at once. When
      // PLAY comes about in another way, this call is what brings the HUD up.
      menuManager()->Present<InGameMenu>();
      break;
    case SessionState::END_ANIMATION:
      menuManager()->Present<EndGameMenu>();
      break;
    default:
      break;
  }
}

void MainMenu::OnStart() {
  // The HUD first: the PLAY published below asks for it again, which then changes nothing.
  menuManager()->Present<InGameMenu>();
  GameData* data = SceneRoot::gameData();
  if (data == nullptr || data->sessionData == nullptr) {
    engine::Log::Warning("MainMenu: start pressed with no level session");
    return;
  }
  data->sessionData->SetState(SessionState::PLAY);
}

// As a popup, the settings menu only defocuses this one, which stays shown. Closing it calls
// OnFocus here but not OnBeforeAppear, so ShowPlayer does not run again.
void MainMenu::OnSettings() { menuManager()->Present<SettingsMenu>(); }

}  // namespace game
