#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

// How an Image shows only part of itself.
enum class FillMethod {
  None,        // the whole rectangle
  Horizontal,  // a strip of fillAmount of the width, from the fill origin
};

enum class FillOrigin { Left, Right };

// A coloured rectangle (a progress bar, a panel, a button face). It catches pointers by
// default. With a horizontal fill it draws only the part given by fillAmount (0..1); pointers
// are caught on the whole rectangle either way. Its corners may be rounded (a radius of half
// its height makes a pill, of half a square's side a disc) and a rounded hole may be cut out
// of it (a ring); both are drawn with smooth edges, in one piece, so a fading image never
// shows overlaps.
class Image : public Graphic {
 public:
  // A rounded rectangle cut out of the image, in the object's local space (canvas units).
  struct Hole {
    Vec2 center{0, 0};
    Vec2 size{0, 0};  // no hole while either side is 0
    float cornerRadius = 0;
  };

  Image() : Graphic(true) {}

  // Canvas units; 0 (the default) keeps the corners square. When drawn it is limited to half
  // the shorter side.
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius) { cornerRadius_ = radius > 0 ? radius : 0; }
  const Hole& hole() const { return hole_; }
  void SetHole(const Hole& hole) { hole_ = hole; }
  bool hasHole() const { return hole_.size.x > 0 && hole_.size.y > 0; }

  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1 (a progress beyond the finish shows a full bar); NaN counts as 0.
  void SetFillAmount(float amount);

  // The part of rect() that is drawn, in the object's local space (canvas units, pivot at
  // the origin); an empty rectangle when nothing is drawn or there is no RectTransform.
  Rect FilledRect() const;
  // The same part as fractions of the whole rectangle (0..1 on each axis).
  Rect FilledFraction() const;

 private:
  FillMethod fillMethod_ = FillMethod::None;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  float fillAmount_ = 1.0f;
  float cornerRadius_ = 0;
  Hole hole_{};
};

}  // namespace engine
