#pragma once

#include <utility>
#include <vector>

#include "engine/core/Expiry.h"
#include "engine/scene/Component.h"
#include "game/menus/IMenu.h"

namespace game {

class IMenuManager;
class MenuAnimationController;

// The base of the game's menus: a component on a child object of the menu manager. It shows
// and hides its object and fades it through the animation controllers on its object and its
// active descendants; the first controller's show duration times the hooks that follow a
// transition (in game time, through the frame driver), while the fades run in real time.
//
// Subclasses that override OnInit or OnBeforeAppear call the base first.
class Menu : public engine::Component, public IMenu {
 public:
  ~Menu() override;

  bool IsPopup() const override { return isPopup; }
  void SetIsPopup(bool value) override { isPopup = value; }

  // Stores the manager and collects the animation controllers, in hierarchy order.
  void OnInit(IMenuManager& menuManager) override;
  // Activates the object (a popup moves to the last sibling place, drawn above the other
  // menus), starts every fade-in and, after the first controller's show duration of game time,
  // calls OnFocus then OnAfterAppear.
  void OnBeforeAppear() override;
  // Logs "Present Menu =>[<type>]".
  void OnAfterAppear() override;
  void OnFocus() override {}
  void OnDefocus() override {}
  // Deactivates the object at once, starts every fade-out and, after the first controller's
  // show duration of game time, calls OnDefocus then OnAfterDisappear.
  void OnBeforeDisappear() override;
  void OnAfterDisappear() override {}

  // Set in the scene: shown over the menu below instead of closing it.
  bool isPopup = false;

  // Filled by OnInit; valid while the controllers live (as long as the menu).
  const std::vector<MenuAnimationController*>& menuAnimationControllers() const {
    return menuAnimationControllers_;
  }

 protected:
  Menu();

  // The manager given to OnInit; nullptr before. Subclasses present and close other menus
  // through it.
  IMenuManager* menuManager() const { return menuManager_; }

  // Guards work on this menu's behalf that comes back later; expires with the menu.
  engine::Expiry Guard() const { return life_.Guard(); }

  // Wraps `action` for work that comes back later through someone who takes no guard (an
  // advert's callback): the callable runs `action(menu, args...)` with this menu as a Self, or
  // does nothing once the menu's guard has expired. Self is this menu's own type or a base.
  template <typename Self, typename F>
  auto WhileAlive(F action) {
    return [guard = Guard(), menu = static_cast<Self*>(this),
            action = std::move(action)](auto&&... args) {
      if (!guard.expired()) action(*menu, std::forward<decltype(args)>(args)...);
    };
  }

 private:
  // Seconds of game time before the hooks that follow a transition: the first controller's
  // show duration (also for a disappearance), 0 without controllers.
  float HookDelay() const;
  // Runs `hooks` on this menu after `seconds` of game time, unless the menu is gone by then.
  template <typename F>
  void AfterDelay(float seconds, F hooks);

  IMenuManager* menuManager_ = nullptr;
  std::vector<MenuAnimationController*> menuAnimationControllers_;
  // Ends with the menu, so that no work guarded by it ever reaches a freed menu.
  engine::Lifetime life_;
};

}  // namespace game
