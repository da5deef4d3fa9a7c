#pragma once

#include "game/menus/Menu.h"

namespace engine {
class Button;
}

namespace game {

// The popup shown over the HUD while the game is paused (the application went to the
// background during play). Resume goes back to the level, home abandons it; each asks for an
// interstitial first and goes on whether one was shown or not; an advert that closes after
// the menu is gone does nothing.
class PauseMenu final : public Menu {
 public:
  // Scene references, set when the canvas is built; valid while the menu lives.
  engine::Button* resumeButton = nullptr;
  engine::Button* homeButton = nullptr;
  engine::Button* settingsButton = nullptr;  // the gear: opens the settings; may be absent

  // The first time the menu's object is active: listens to its buttons.
  void Start() override;

  // An interstitial, then RESUME_BUTTON_CLICK {"pause": false} (the level ticks again) and the
  // pause menu closes, giving the focus back to the HUD.
  void OnResumeButton();
  // An interstitial, then the pause menu closes, the main menu comes up (closing the HUD) and
  // HOME_BUTTON_CLICK ends the level as not completed.
  void OnHomeButton();
  // The settings popup over this menu; the level stays paused below.
  void OnSettingsButton();
};

}  // namespace game
