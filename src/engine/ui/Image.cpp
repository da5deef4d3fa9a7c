/*
 * Works out which part of the image is drawn, first as fractions and then scaled onto the
 * rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::FilledFraction() const {
  if (fillMethod_ == FillMethod::None) return {{0, 0}, {1, 1}};
  if (fillOrigin_ == FillOrigin::Left) return {{0, 0}, {fillAmount_, 1}};
  return {{1 - fillAmount_, 0}, {1, 1}};
}

Rect Image::FilledRect() const {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return {};
  const Rect whole = rt->rect();
  const Rect f = FilledFraction();
  // For x from -100 to 100, a Right fill of 0.25 starts at -100 + 200 × 0.75 = 50.
  return {whole.min + whole.size() * f.min, whole.min + whole.size() * f.max};
}

}  // namespace engine
