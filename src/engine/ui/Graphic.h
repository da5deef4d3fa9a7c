#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// Something the UI draws in the rectangle of its object's RectTransform: an Image or a Text.
// A graphic that is a raycast target catches pointers that land on its rectangle; the event
// system routes them to the button that owns it (on its object or a parent).
class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }

  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  // The RectTransform on the same object, or nullptr (then the graphic is neither drawn nor
  // hit). Valid while that component lives.
  RectTransform* rectTransform() const;

  // Whether this graphic catches a pointer at `screenPoint` (pixels): enabled on an active
  // object, a raycast target, its rectangle containing the point. Canvas groups are the event
  // system's business.
  bool Raycast(Vec2 screenPoint) const;

 protected:
  explicit Graphic(bool raycastTargetByDefault) : raycastTarget_(raycastTargetByDefault) {}

 private:
  Color color_ = Color::White();
  bool raycastTarget_;
};

}  // namespace engine
