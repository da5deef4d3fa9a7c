#include "game/menus/Menu.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "game/core/Dbg.h"
#include "game/core/LogColor.h"
#include "game/core/Mono.h"
#include "game/core/ServiceLocator.h"
#include "game/menus/MenuAnimationController.h"

namespace game {

namespace {

// The controllers on `object`, then those of its active children, depth first. The menu's own
// object counts whether or not it is active (menus wait hidden until they are presented).
void CollectControllers(const engine::GameObject& object,
                        std::vector<MenuAnimationController*>& out) {
  object.GetComponents<MenuAnimationController>(out);
  for (const auto& child : object.children()) {
    if (child->activeSelf()) CollectControllers(*child, out);
  }
}

}  // namespace

Menu::Menu() = default;

Menu::~Menu() = default;

void Menu::OnInit(IMenuManager& menuManager) {
  menuManager_ = &menuManager;
  menuAnimationControllers_.clear();
  CollectControllers(*gameObject(), menuAnimationControllers_);
  if (menuAnimationControllers_.empty()) {
    engine::Log::Warning("Menu " + engine::ShortTypeName(TypeName()) +
                         " has no MenuAnimationController; it shows without fading");
  }
}

float Menu::HookDelay() const {
  return menuAnimationControllers_.empty()
             ? 0.0f
             : menuAnimationControllers_.front()->showAnimationDuration;
}

template <typename F>
void Menu::AfterDelay(float seconds, F hooks) {
  ServiceLocator::GetService<Mono>().DelayedCall(
      seconds, Guard(), [this, hooks = std::move(hooks)] { hooks(*this); });
}

void Menu::OnBeforeAppear() {
  // Order matters: the object is active before the fades start, and the hooks are timed last.
  gameObject()->SetActive(true);
  if (isPopup) transform().SetAsLastSibling();
  for (MenuAnimationController* controller : menuAnimationControllers_) controller->Show(nullptr);
  AfterDelay(HookDelay(), [](Menu& menu) {
    menu.OnFocus();
    menu.OnAfterAppear();
  });
}

void Menu::OnAfterAppear() {
  // The line is built only when it is written: a level's menus must not allocate for nothing.
  if (Dbg::isLoggable) {
    Dbg::Log("Present Menu =>[" + engine::ShortTypeName(TypeName()) + "]", LogColor::GOLD);
  }
}

void Menu::OnBeforeDisappear() {
  // Hidden at once, so the fade-out that follows is not seen. The hooks wait for the show
  // duration, not the close duration.
  gameObject()->SetActive(false);
  for (MenuAnimationController* controller : menuAnimationControllers_) controller->Close(nullptr);
  AfterDelay(HookDelay(), [](Menu& menu) {
    menu.OnDefocus();
    menu.OnAfterDisappear();
  });
}

}  // namespace game
