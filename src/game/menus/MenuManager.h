#pragma once

#include <span>
#include <vector>

#include "engine/scene/Component.h"
#include "game/menus/IMenuManager.h"

namespace game {

// The stack of the game's menus, on the UI canvas; every menu is a component on its object or
// below it. Its object is also the root under which floating texts are placed. The last
// manager created is Instance(); it is cleared when that manager is destroyed.
//
// Stack rules: presenting the menu on top again does nothing; a popup goes over the top menu,
// which stays shown and is defocused; any other menu first closes every shown menu. Closing
// works on the top menu only, and then focuses whatever is on top.
class MenuManager : public engine::Component, public IMenuManager {
 public:
  ~MenuManager() override;

  // The registered manager, or nullptr. Valid until that manager is destroyed.
  static MenuManager* Instance() { return instance; }

  void Awake() override;
  void OnDestroy() override;

  // Empties the stack, collects every IMenu on this object and below (inactive ones too) in
  // hierarchy order, and calls OnInit(*this) on each.
  void InitializeMenus() override;
  IMenu* GetActiveMenu() const override;
  void CloseAll() override;

  // The stack, bottom first; the last element is the active menu.
  const std::vector<IMenu*>& activeMenus() const { return activeMenus_; }

 protected:
  void PresentMenu(IMenu* menu) override;
  void CloseMenu(IMenu* menu) override;
  std::span<IMenu* const> AllMenus() const override { return menus_; }

 private:
  std::vector<IMenu*> GetAllMenus() const;

  static inline MenuManager* instance = nullptr;

  std::vector<IMenu*> menus_;
  std::vector<IMenu*> activeMenus_;
};

}  // namespace game
