#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/ClickEvent.h"

namespace engine {

class Graphic;

// A control that runs its click listeners when a pointer goes down and comes up again on it
// (the event system decides), or when code presses it. Its target graphic (the Image on its
// object unless another one is set) is tinted by the button's state when drawn.
class Button : public Component {
 public:
  ClickEvent& onClick() { return onClick_; }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }

  // The graphic that shows the button: the one set with SetTargetGraphic while it is still on
  // this object or below it, else the Image on this object, else nullptr. Valid while that
  // graphic lives.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

  // Whether a user could click it now: enabled on an active object, interactable, and every
  // canvas group on its object and its parents interactable.
  bool IsInteractable() const;
  // Clicks the button as a user would, without a pointer: runs the listeners if
  // IsInteractable(). Returns whether it clicked.
  bool Press();
  // A pointer went down on this button and is still down.
  bool isPressed() const;

  // Tints multiplied into the target graphic's colour when drawn.
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // The tint for the current state.
  Color CurrentTint() const;

 private:
  ClickEvent onClick_;
  Graphic* targetGraphic_ = nullptr;
  bool interactable_ = true;
};

}  // namespace engine
