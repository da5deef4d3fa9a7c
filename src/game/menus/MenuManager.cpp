#include "game/menus/MenuManager.h"

#include <algorithm>

#include "engine/core/SmallVector.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameStaticsReset.h"

namespace game {

MenuManager::~MenuManager() {
  if (instance == this) instance = nullptr;
}

void MenuManager::Awake() {
  instance = this;
  GameStaticsReset::ClearsAtReset([] { instance = nullptr; });
}

void MenuManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::vector<IMenu*> MenuManager::GetAllMenus() const {
  return gameObject()->GetComponentsInChildren<IMenu>(/*includeInactive=*/true);
}

void MenuManager::InitializeMenus() {
  activeMenus_.clear();
  menus_ = GetAllMenus();
  for (IMenu* menu : menus_) menu->OnInit(*this);
}

IMenu* MenuManager::GetActiveMenu() const {
  return activeMenus_.empty() ? nullptr : activeMenus_.back();
}

void MenuManager::PresentMenu(IMenu* menu) {
  // Order matters: what was on top is defocused or closed before the new menu appears, and
  // the new menu joins the stack last.
  // quiet: a menu type the manager does not have is ignored (the lookup may find none)
  if (menu == nullptr || menu == GetActiveMenu()) return;
  if (!activeMenus_.empty()) {
    if (menu->IsPopup()) {
      GetActiveMenu()->OnDefocus();
    } else {
      CloseAll();
    }
  }
  menu->OnBeforeAppear();
  // Not searched first: a popup already lower in the stack is stacked a second time.
  activeMenus_.push_back(menu);
}

void MenuManager::CloseMenu(IMenu* menu) {
  if (menu == nullptr) return;  // quiet: a menu type the manager does not have is ignored

  if (menu == GetActiveMenu()) {
    menu->OnBeforeDisappear();
    auto first = std::find(activeMenus_.begin(), activeMenus_.end(), menu);
    if (first != activeMenus_.end()) activeMenus_.erase(first);
  }
  // Also when the menu was not on top: the top is focused again either way.
  if (IMenu* top = GetActiveMenu()) top->OnFocus();
}

void MenuManager::CloseAll() {
  // Over a copy (inline, the stack is short), so that a hook that changes the stack cannot
  // break the pass.
  const engine::SmallVector<IMenu*, 4> shown(activeMenus_);
  for (IMenu* menu : shown) menu->OnBeforeDisappear();
  activeMenus_.clear();
}

}  // namespace game
