#pragma once

#include "game/core/EventPayload.h"
#include "game/menus/Menu.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The screen between levels: the level about to be played, the player's soft currency and
// the start button. It is also the game's screen director: whatever is shown, it presents the
// HUD when a level starts playing and the end-of-level menu when the level's end animation
// begins. It listens from its OnInit until it is destroyed, shown or not.
class MainMenu final : public Menu {
 public:
  ~MainMenu() override;

  // Scene references, set when the canvas is built; valid while the menu lives.
  engine::Text* levelText = nullptr;  // "Level 7"
  engine::Button* startButton = nullptr;
  engine::Text* currencyText = nullptr;      // the soft currency, a plain integer
  engine::Button* settingsButton = nullptr;  // the gear: opens the settings; may be absent

  // Subscribes to UPDATE_LEVEL and STATE_CHANGED and listens to the start and settings buttons.
  void OnInit(IMenuManager& menuManager) override;
  // The appear sequence, then the level and currency texts from the player's record.
  void OnBeforeAppear() override;
  void OnDestroy() override;

  // UPDATE_LEVEL: "Level " + the new level.
  void OnLevel(const EventPayload& payload);
  // STATE_CHANGED: PLAY presents the HUD, END_ANIMATION the end-of-level menu.
  void OnStateChanged(const EventPayload& payload);
  // The start button: presents the HUD, then puts the level session in PLAY.
  void OnStart();
  // The gear: the settings popup over this menu.
  void OnSettings();
  // The level and currency texts from the player's record (the tail of OnBeforeAppear).
  void ShowPlayer();

 private:
  void Unsubscribe();

  bool subscribed_ = false;
};

}  // namespace game
