#pragma once

#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/MenuAnimationController.h"

namespace menutest {

// A hidden menu object that covers the whole of `canvas`, with a canvas group and a fade of
// `fadeSeconds` each way, and the menu component T made with `args`.
template <typename T, typename... Args>
T* AddMenuObject(engine::GameObject& canvas, const std::string& name, float fadeSeconds,
                 Args&&... args) {
  engine::GameObject* go = engine::GameObject::Create(name, &canvas.transform());
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  go->AddComponent<engine::CanvasGroup>();
  auto* fade = go->AddComponent<game::MenuAnimationController>();
  fade->showAnimationDuration = fadeSeconds;
  fade->closeAnimationDuration = fadeSeconds;
  T* menu = go->AddComponent<T>(std::forward<Args>(args)...);
  go->SetActive(false);
  return menu;
}

}  // namespace menutest
