/*
 * Finds the graphic's rectangle and tests pointers against it, with the cheap flag checks before
 * the matrix work in Contains.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return gameObject()->GetComponent<RectTransform>();
}

bool Graphic::Raycast(Vec2 screenPoint) const {
  if (!raycastTarget_ || !isActiveAndEnabled()) return false;
  const RectTransform* rt = rectTransform();
  return rt != nullptr && rt->Contains(screenPoint);
}

}  // namespace engine
