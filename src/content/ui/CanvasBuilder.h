#pragma once

#include <memory>

namespace engine {
class GameObject;
}  // namespace engine

namespace content {

// The game's UI canvas, not yet in the scene: a "Canvas" object with a Canvas of the
// 1080 x 1920 portrait reference, the MenuManager and the back key's meaning on its menus
// (BackKeyMenus), and under it, hidden and in this order,
// the main menu, the HUD, the end-of-level menu, the pause menu and the settings (popups). Each
// menu has a canvas group and an animation controller on its own object and every scene reference
// set. The menus are not initialised: the scene root does that before presenting the first one.
std::unique_ptr<engine::GameObject> MakeCanvas();

// MakeCanvas brought to life as a new root of the current scene; valid until destroyed.
engine::GameObject* BuildCanvas();

}  // namespace content
