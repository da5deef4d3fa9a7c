/*
 * Runs the settings popup: two switches that write straight to the haptic and audio services, and
 * a reset that first swaps the switches for a question. The popup keeps no copy of any setting;
 * after each change the labels are read back from the services. A confirmed reset works from the
 * outside in: it closes the menus, ends a running level, overwrites and saves the player record,
 * then refreshes the main menu.
 */
#include "game/menus/SettingsMenu.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameDataService.h"
#include "game/core/MiniBus.h"
#include "game/core/SceneRoot.h"
#include "game/core/ServiceLocator.h"
#include "game/menus/IMenuManager.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PauseMenu.h"
#include "game/model/GameData.h"
#include "game/services/AudioService.h"
#include "game/services/HapticService.h"

namespace game {

namespace {

// The handler is a template argument, so each binding is fixed at compile time; `what` serves the
// assertion alone, hence maybe_unused.
template <auto Method>
void Listen(engine::Button* button, SettingsMenu* menu, [[maybe_unused]] const char* what) {
  GH_ASSERT(button != nullptr, what);
  button->onClick().AddListener(engine::ClickEvent::Handler::Bind<Method>(menu));
}

// Sound counts as on while either part of it may play.
bool SoundOn(IAudioService& audio) { return !(audio.IsMusicMuted() && audio.IsEffectsMuted()); }

}  // namespace

void SettingsMenu::OnInit(IMenuManager& menuManager) {
  Menu::OnInit(menuManager);
  Listen<&SettingsMenu::OnVibrationButton>(vibrationButton, this,
                                           "SettingsMenu: the scene sets no vibrationButton");
  Listen<&SettingsMenu::OnSoundButton>(soundButton, this,
                                       "SettingsMenu: the scene sets no soundButton");
  Listen<&SettingsMenu::OnResetButton>(resetButton, this,
                                       "SettingsMenu: the scene sets no resetButton");
  Listen<&SettingsMenu::OnCloseButton>(closeButton, this,
                                       "SettingsMenu: the scene sets no closeButton");
  Listen<&SettingsMenu::OnConfirmReset>(confirmResetButton, this,
                                        "SettingsMenu: the scene sets no confirmResetButton");
  Listen<&SettingsMenu::OnCancelReset>(cancelResetButton, this,
                                       "SettingsMenu: the scene sets no cancelResetButton");
}

void SettingsMenu::OnBeforeAppear() {
  Menu::OnBeforeAppear();
  // A popup closed while its question was open would otherwise come back still asking.
  Ask(false);
  ShowLabels();
}

void SettingsMenu::ShowLabels() {
  GH_ASSERT(vibrationLabel != nullptr && soundLabel != nullptr,
            "SettingsMenu: the scene sets no vibrationLabel or soundLabel");
  const bool vibrationMuted = ServiceLocator::GetService<HapticService>().IsVibrationMuted();
  vibrationLabel->SetText(vibrationMuted ? kVibrationOff : kVibrationOn);
  soundLabel->SetText(SoundOn(ServiceLocator::GetService<AudioService>()) ? kSoundOn : kSoundOff);
}

// Toggles both groups together, so exactly one of them is switched on at a time.
void SettingsMenu::Ask(bool asking) {
  GH_ASSERT(switches != nullptr && confirmation != nullptr,
            "SettingsMenu: the scene sets no switches or confirmation");
  switches->SetActive(!asking);
  confirmation->SetActive(asking);
}

// The confirmation object's own active flag is the state, so there is no second flag to keep in
// step; without that object the answer is false.
bool SettingsMenu::asking() const { return confirmation != nullptr && confirmation->activeSelf(); }

void SettingsMenu::OnVibrationButton() {
  HapticService& haptics = ServiceLocator::GetService<HapticService>();
  haptics.MuteVibration(!haptics.IsVibrationMuted());
  ShowLabels();
}

void SettingsMenu::OnSoundButton() {
  AudioService& audio = ServiceLocator::GetService<AudioService>();
  // The switch treats both parts as one. With music muted and effects playing, SoundOn is true, so
  // this press mutes both; the next finds both muted, gets false and unmutes both. A mixed state
  // therefore ends after one press.
  const bool mute = SoundOn(audio);
  audio.MuteMusic(mute);
  audio.MuteEffects(mute);
  ShowLabels();
}

void SettingsMenu::OnResetButton() { Ask(true); }

void SettingsMenu::OnCancelReset() { Ask(false); }

void SettingsMenu::OnCloseButton() { menuManager()->Close<SettingsMenu>(); }

// Presses the button instead of calling its handler, so the back key obeys the same conditions as
// a click.
void SettingsMenu::OnBack() {
  engine::Button* button = asking() ? cancelResetButton : closeButton;
  GH_ASSERT(button != nullptr, "SettingsMenu: the scene sets no closeButton or cancelResetButton");
  button->Press();
}

void SettingsMenu::OnConfirmReset() {
  IMenuManager* manager = menuManager();
  // Closed before GetActiveMenu is asked below, so that the answer is the menu underneath and not
  // this popup. It also means the settings close even when there is no player record to reset.
  manager->Close<SettingsMenu>();
  GameData* data = SceneRoot::gameData();
  if (data == nullptr || data->playerData == nullptr) {
    engine::Log::Warning("SettingsMenu: no player record to start over");
    return;
  }
  // Over the pause menu the level is given up as its home button does it: the main menu
  // first, so that it is up when the level session ends.
  if (dynamic_cast<PauseMenu*>(manager->GetActiveMenu()) != nullptr) {
    manager->Close<PauseMenu>();
    manager->Present<MainMenu>();
  }
  // The level built for the old level goes; three frames later the next one is built, for the
  // new player. Between two levels there is none to end.
  if (data->sessionData != nullptr && data->sessionData->state() != SessionState::END) {
    MiniBus::PublishGameEvent(GameEvent::HOME_BUTTON_CLICK);
  }
  // Comes after the home event, so handlers running inside that publish still find the old player,
  // and the fresh values are written over whatever they stored.
  StartOver(*data);
  // The main menu is already up, and presenting it again would not refresh it.
  if (MenuManager* menus = MenuManager::Instance()) {
    if (auto* main = menus->gameObject()->GetComponentInChildren<MainMenu>(true)) {
      main->ShowPlayer();
    }
  }
}

bool SettingsMenu::StartOver(GameData& data) {
  PlayerData& player = *data.playerData;
  // A default-constructed record supplies the values, so a changed default in PlayerData reaches
  // the reset too.
  const PlayerData fresh;
  player.hardCurrency = fresh.hardCurrency;
  player.highScore = fresh.highScore;
  player.name = fresh.name;
  // The plain fields are already new when the setters start to publish. The level goes last: for a
  // player at level 12, handlers of the progress and coin events still read 12, and those of
  // UPDATE_LEVEL find the whole record fresh.
  player.SetLevelProgress(fresh.levelProgress());
  player.SetSoftCurrency(fresh.softCurrency());
  player.SetLevel(fresh.level());
  engine::Log::Info("SettingsMenu: the player starts over at level 1");
  GameDataService& saves = ServiceLocator::GetService<GameDataService>();
  // Has to precede the save: members kept aside from reading are appended to the written text, and
  // the old player's would go back into the store.
  saves.ForgetUnknownMembers();
  saves.SaveGame(data);
  return engine::Prefs::Save();
}

}  // namespace game
