#include "engine/ui/Button.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

bool HoldsGraphic(const GameObject& object, const Graphic* graphic) {
  // Compares live components, cast down, with the stored pointer: the stored one may be stale
  // and is never converted or dereferenced before it is found here.
  for (const auto& c : object.components()) {
    if (dynamic_cast<const Graphic*>(c.get()) == graphic) return true;
  }
  for (const auto& child : object.children()) {
    if (HoldsGraphic(*child, graphic)) return true;
  }
  return false;
}

}  // namespace

Graphic* Button::targetGraphic() const {
  // The pointer set by hand is only trusted while the graphic is still in this subtree: a
  // graphic freed with its object must never be handed out.
  if (targetGraphic_ != nullptr && HoldsGraphic(*gameObject(), targetGraphic_) &&
      !targetGraphic_->gameObject()->IsDestroyed()) {
    return targetGraphic_;
  }
  return gameObject()->GetComponent<Image>();
}

bool Button::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick_.Invoke();
  return true;
}

bool Button::isPressed() const {
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return false;
  const auto* events = engine->Find<EventSystem>();
  return events != nullptr && events->IsPressing(*gameObject());
}

Color Button::CurrentTint() const {
  if (!IsInteractable()) return disabledColor;
  return isPressed() ? pressedColor : normalColor;
}

}  // namespace engine
