/*
 * Builds each tween from a getter, an end value and a setter that work on the live UI element. The
 * lambdas hold a raw pointer to the component, so the tween is tied to its game object and must
 * not outlive it.
 */
#include "engine/ui/UiTweens.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::tween {

Tween* Fade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* g = &group;
  return Value(
      group.gameObject(), [g] { return g->alpha(); }, alpha, duration,
      [g](float a) { g->SetAlpha(a); });
}

Tween* Fade(Text& text, float alpha, float duration) {
  Text* t = &text;
  return Value(
      text.gameObject(), [t] { return t->alpha(); }, alpha, duration,
      [t](float a) { t->SetAlpha(a); });
}

Tween* AnchorPos(RectTransform& rect, const Vec3& to, float duration) {
  RectTransform* r = &rect;
  // z is tweened too: a flat move needs the current local z in `to`, since `to.z` = 0 would bring
  // an object at z 5 down to 0.
  return Value(
      rect.gameObject(), [r] { return r->anchoredPosition3D(); }, to, duration,
      [r](const Vec3& p) { r->SetAnchoredPosition3D(p); });
}

}  // namespace engine::tween
