#pragma once

#include "game/menus/Menu.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

struct GameData;

// The player's settings, a popup over the main menu or the pause menu: vibration on or off,
// sound on or off, and starting over as a new player, which asks first. The switches act at
// once and are stored at once: vibration through HapticService::MuteVibration, sound through
// the audio service's MuteMusic and MuteEffects (sound is on unless both are muted; the
// switch sets both). Starting over gives up the level being played, as the pause menu's home
// button does, makes the saved player a new one (level 1, no coins) and saves it; the rest of
// the store (the switches, the advert and analytics keys) stays.
class SettingsMenu final : public Menu {
 public:
  static constexpr const char* kVibrationOn = "VIBRATION: ON";
  static constexpr const char* kVibrationOff = "VIBRATION: OFF";
  static constexpr const char* kSoundOn = "SOUND: ON";
  static constexpr const char* kSoundOff = "SOUND: OFF";

  // Scene references, set when the canvas is built; valid while the menu lives.
  engine::Button* vibrationButton = nullptr;
  engine::Text* vibrationLabel = nullptr;
  engine::Button* soundButton = nullptr;
  engine::Text* soundLabel = nullptr;
  engine::Button* resetButton = nullptr;  // asks first: shows the confirmation
  engine::Button* closeButton = nullptr;
  engine::GameObject* switches = nullptr;      // the three buttons above; hidden while asking
  engine::GameObject* confirmation = nullptr;  // the question, with the two buttons below
  engine::Button* confirmResetButton = nullptr;
  engine::Button* cancelResetButton = nullptr;

  // Listens to every button.
  void OnInit(IMenuManager& menuManager) override;
  // The appear sequence, then the switches' labels from the services, the question hidden.
  void OnBeforeAppear() override;

  void OnVibrationButton();
  void OnSoundButton();
  // Shows the question in place of the switches.
  void OnResetButton();
  // The player starts over (see the class comment) and the settings close; over the pause
  // menu, the pause menu closes too and the main menu comes up.
  void OnConfirmReset();
  // Back to the switches, nothing changed.
  void OnCancelReset();
  void OnCloseButton();
  // The back key: the question goes back to the switches; otherwise the settings close. As a
  // click would, only once the menu has faded in.
  void OnBack();

  bool asking() const;

  // Makes `data`'s player a new one (level 1, no coins, as on a first start), announcing each
  // change on the bus, and saves the store at once. False when the store could not be written
  // (the new player is kept in memory, and the next save tries again).
  static bool StartOver(GameData& data);

 private:
  void ShowLabels();
  void Ask(bool asking);
};

}  // namespace game
