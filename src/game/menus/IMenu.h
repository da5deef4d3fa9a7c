#pragma once

namespace game {

class IMenuManager;

// A screen of the game's UI (main menu, HUD, end-of-level menu, pause menu), driven by the
// menu manager through these hooks. A popup is shown over the menu below it instead of
// closing it.
class IMenu {
 public:
  virtual ~IMenu() = default;

  virtual bool IsPopup() const = 0;
  virtual void SetIsPopup(bool value) = 0;

  // Once, when the manager collects its menus. `menuManager` outlives the menu.
  virtual void OnInit(IMenuManager& menuManager) = 0;
  // When the menu is presented; the fade-in starts here.
  virtual void OnBeforeAppear() = 0;
  // When the fade-in time has passed, right after OnFocus.
  virtual void OnAfterAppear() = 0;
  // When the menu is closed; it disappears at once.
  virtual void OnBeforeDisappear() = 0;
  // When the fade-out time has passed, right after OnDefocus.
  virtual void OnAfterDisappear() = 0;
  // The menu became the one on top (the end of its fade-in, or a popup above it closed).
  virtual void OnFocus() = 0;
  // The menu stopped being the one on top (a popup came over it, or it was closed).
  virtual void OnDefocus() = 0;
};

}  // namespace game
