#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

// The root of a screen overlay UI. Everything below it is laid out in canvas units: the
// reference resolution (1080×1920 by default) scaled to the real screen by one scale factor.
// In the MatchWidthOrHeight mode (the default) the factor is the log average of the width and
// height ratios (`matchWidthOrHeight` 0 follows the width, 1 the height, 0.5 both
// half-and-half); in the Expand mode it is the smaller ratio, so that the whole reference
// rectangle always fits on the screen and the canvas grows past it along the other axis (a
// portrait layout stays whole in a landscape window). Canvas space has its origin at the
// bottom-left corner of the screen, y up; screen pixel = canvas point × scaleFactor(). The screen
// size is read from engine::Screen at every call, so a resized window takes effect at once.
//
// The canvas object's own transform does not place the UI: its local space has its origin at
// the centre of the canvas, which is the rectangle of the whole screen in canvas units.
class Canvas : public Component {
 public:
  enum class ScaleMode { MatchWidthOrHeight, Expand };

  Canvas();
  ~Canvas() override;

  static Vec2 DefaultReferenceResolution() { return {1080, 1920}; }

  // The factor from canvas units to pixels for a screen and reference size in pixels; 1 for a
  // screen or reference size that is not positive (a minimised window).
  static float ScaleFactorFor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight);
  // The same in the Expand mode.
  static float ExpandScaleFactorFor(Vec2 screenSize, Vec2 referenceResolution);

  Vec2 referenceResolution() const { return referenceResolution_; }
  // A non-positive size is refused (logged); the previous value stays.
  void SetReferenceResolution(Vec2 size);
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);  // clamped to 0..1
  ScaleMode scaleMode() const { return scaleMode_; }
  void SetScaleMode(ScaleMode mode) { scaleMode_ = mode; }

  // Canvases with a higher sorting order are drawn above, and hit first by pointers; equal
  // orders go by the order in which the canvases were enabled (later above).
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Pixels per canvas unit for the current screen.
  float scaleFactor() const;
  // The whole screen in canvas units.
  Vec2 size() const;
  // The canvas rectangle in the canvas object's local space (centred on its origin).
  Rect localRect() const;

  Vec2 CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * scaleFactor(); }
  Vec2 ScreenToCanvas(Vec2 screenPoint) const { return screenPoint / scaleFactor(); }

  // No other enabled canvas above this one in the hierarchy. Nested canvases are drawn and hit
  // as part of their root canvas.
  bool isRootCanvas() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 referenceResolution_ = DefaultReferenceResolution();
  float match_ = 0.5f;
  ScaleMode scaleMode_ = ScaleMode::MatchWidthOrHeight;
  int sortingOrder_ = 0;
  mutable Vec2 loggedBadScreen_{-1, -1};  // the bad screen size last written to the log
};

}  // namespace engine
