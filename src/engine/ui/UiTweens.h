#pragma once

#include "engine/math/Math.h"

namespace engine {

class CanvasGroup;
class RectTransform;
class Text;
class Tween;

namespace tween {

// Tweens of UI values, owned by the UI element's object (destroying it kills them). Start
// values are read when the tween starts, after its delay.

// The canvas group's alpha to `alpha` (0..1) over `duration` seconds.
Tween* Fade(CanvasGroup& group, float alpha, float duration);
// The text colour's alpha to `alpha` over `duration` seconds.
Tween* Fade(Text& text, float alpha, float duration);
// The anchored position (x, y and the local z) to `to` over `duration` seconds.
Tween* AnchorPos(RectTransform& rect, const Vec3& to, float duration);

}  // namespace tween
}  // namespace engine
