#pragma once

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Sets the opacity and the interactivity of everything below its object. Groups nest: the
// effective alpha of a UI object is the product of the alphas of the enabled groups on it and
// on its parents; it is interactable, and blocks pointers, only if all of them say so. A
// disabled group has no effect.
//
// A group that blocks raycasts but is not interactable (a menu that is fading in) still
// catches the pointer: nothing under it is clicked.
class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);  // clamped to 0..1; NaN counts as 0
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

  // Product of the alphas of the enabled groups on `object` and its parents.
  static float EffectiveAlpha(const GameObject& object);
  // No enabled group on `object` or its parents is non-interactable.
  static bool AllowsInteraction(const GameObject& object);
  // No enabled group on `object` or its parents lets pointers through.
  static bool BlocksRaycasts(const GameObject& object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
