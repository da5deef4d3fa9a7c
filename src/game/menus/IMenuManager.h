#pragma once

#include <span>

#include "game/menus/IMenu.h"

namespace game {

// The stack of shown menus. Menus are presented and closed by their type; a type that has no
// menu under the manager is ignored.
class IMenuManager {
 public:
  virtual ~IMenuManager() = default;

  // Collects every menu under the manager and calls their OnInit. Once, before any Present.
  virtual void InitializeMenus() = 0;

  // Shows the menu of type T: nothing if it is already on top; over the top menu if it is a
  // popup (which is defocused), else after closing every shown menu.
  template <typename T>
  void Present() {
    PresentMenu(GetMenu<T>());
  }
  // Closes the menu of type T if it is on top, then focuses the menu on top.
  template <typename T>
  void Close() {
    CloseMenu(GetMenu<T>());
  }

  // The menu on top of the stack, or nullptr when none is shown. Valid while the menu lives
  // (menus live as long as the scene).
  virtual IMenu* GetActiveMenu() const = 0;
  // Every shown menu disappears, bottom first; the stack is then empty.
  virtual void CloseAll() = 0;

 protected:
  // The typed operations above, after the lookup; `menu` may be nullptr.
  virtual void PresentMenu(IMenu* menu) = 0;
  virtual void CloseMenu(IMenu* menu) = 0;
  // Every menu under the manager, in hierarchy order.
  virtual std::span<IMenu* const> AllMenus() const = 0;

 private:
  // The first menu of type T, or nullptr.
  template <typename T>
  T* GetMenu() const {
    for (IMenu* menu : AllMenus()) {
      if (auto* typed = dynamic_cast<T*>(menu)) return typed;
    }
    return nullptr;
  }
};

}  // namespace game
