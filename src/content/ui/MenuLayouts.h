#pragma once

#include <string>

#include "content/ui/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/menus/MenuAnimationController.h"

namespace game {
class EndGameMenu;
class InGameMenu;
class MainMenu;
class PauseMenu;
class SettingsMenu;
}  // namespace game

// The five menus of the game, each laid out for the portrait 1080 x 1920 canvas and added to
// `canvas` as a hidden child with its fade (a canvas group and an animation controller on the
// menu's own object) and every scene reference of the menu set. The returned menu is valid
// while the canvas lives.
namespace content::ui {

game::MainMenu* BuildMainMenu(engine::GameObject& canvas);
game::InGameMenu* BuildInGameMenu(engine::GameObject& canvas);
game::EndGameMenu* BuildEndGameMenu(engine::GameObject& canvas);
// A popup: it shows over the HUD.
game::PauseMenu* BuildPauseMenu(engine::GameObject& canvas);
// A popup: it shows over the main menu or the pause menu.
game::SettingsMenu* BuildSettingsMenu(engine::GameObject& canvas);

// A hidden menu object filling the canvas, with its canvas group and fade, then the menu
// component T.
template <typename T>
T* MenuShell(engine::GameObject& canvas, const std::string& name) {
  engine::GameObject* go = Fill(canvas, name);
  go->AddComponent<engine::CanvasGroup>();
  go->AddComponent<game::MenuAnimationController>();
  T* menu = go->AddComponent<T>();
  go->SetActive(false);
  return menu;
}

}  // namespace content::ui
