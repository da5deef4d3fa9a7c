#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// The rectangle of a UI object, laid out inside its parent's rectangle (the canvas for a
// direct child of the canvas object). All lengths are canvas units.
//
//   anchorMin/anchorMax  corners of the anchor box, as fractions of the parent rectangle
//                        (equal: a point anchor; different on an axis: the box stretches);
//   sizeDelta            the rectangle's size minus the anchor box's size (the plain size for
//                        a point anchor);
//   pivot                the point of the rectangle, as fractions of its size, that sits at
//                        anchoredPosition from the anchor reference point and that rotation
//                        and scale turn about;
//   anchoredPosition     the pivot's offset from the anchor reference point, which is the
//                        point of the anchor box at the pivot's fractions.
//
// The object's Transform carries the result: its local position is the pivot in the parent's
// local space (x, y) plus a z, and its rotation and scale apply as usual. A new RectTransform
// starts at anchoredPosition (0, 0), keeping the Transform's z. From then on it keeps
// anchoredPosition when the parent's size changes (a resized screen) or the object moves to
// another parent with its local position kept (a template adopted under the canvas), and it
// adopts a local position that other code wrote into the Transform directly (a move tween, a
// re-parent that kept the world position).
//
// Objects under no canvas are measured as if the topmost ancestor's parent were a canvas of
// scale 1 filling the screen, with its origin at the screen's bottom-left corner.
class RectTransform : public Component {
 public:
  RectTransform();
  ~RectTransform() override;

  Vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vec2 value);
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vec2 value);
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 value);
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 value);
  // Sets sizeDelta so that rect() has this size with the current anchors and parent.
  void SetSize(Vec2 size);

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 value);
  // anchoredPosition with the local z of the Transform.
  Vec3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vec3 value);

  // The rectangle in this object's local space: the pivot is at the origin.
  Rect rect() const;
  // The rectangle of the parent in the parent's local space (the canvas's for a child of
  // the canvas object).
  Rect parentRect() const;

  // The four corners in canvas space (canvas units, origin at the screen's bottom-left):
  // bottom-left, top-left, top-right, bottom-right, after every rotation and scale above.
  std::array<Vec3, 4> WorldCorners() const;
  // The screen rectangle in pixels (origin bottom-left) that holds the four corners.
  Rect ScreenRect() const;
  // The centre of the rectangle on the screen, in pixels.
  Vec2 ScreenCenter() const;
  // Whether a screen point (pixels) lies on the rectangle as drawn (rotation and scale
  // included). A rectangle scaled to nothing contains no point.
  bool Contains(Vec2 screenPoint) const;
  // The screen point in this object's local space (canvas units, pivot at the origin); none
  // when the rectangle is scaled to nothing.
  std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
  // A local point (canvas units, pivot at the origin) on the screen, in pixels.
  Vec2 LocalToScreen(Vec2 localPoint) const;

  // From this object's local space to canvas space.
  Mat4 LocalToCanvasMatrix() const;
  // Pixels per canvas unit: the canvas's scale factor, or 1 under no canvas.
  float canvasScale() const;
  // The canvas that lays this rectangle out (the nearest above, this object's own included),
  // or nullptr. Valid while that canvas lives.
  Canvas* canvas() const;

 private:
  friend class Canvas;

  // One object on the way from this one up to the canvas, with its RectTransform (or none).
  struct Link {
    const GameObject* object;
    const RectTransform* rect;
  };
  // What lies above, found by type once and kept until it may have changed: another parent
  // here or above (Transform::hierarchyVersion), a canvas or rectangle made or freed anywhere
  // (uiEpoch), or one of the components found destroyed or disabled (then every call looks
  // again, as an inactive template would).
  struct Above {
    // This object first, up to the one below the canvas; held inline (nothing to allocate per
    // rectangle), so a deeper chain is not kept and its matrix is worked out by looking up.
    static constexpr std::size_t kMaxLinks = 8;
    std::array<Link, kMaxLinks> chain{};
    std::size_t links = 0;
    bool deep = false;
    Canvas* canvas = nullptr;  // the nearest canvas, this object's own included
    Canvas* parentCanvas = nullptr;
    const RectTransform* parentRect = nullptr;  // only when the parent has no canvas
    std::uint64_t hierarchyVersion = 0;
    std::uint64_t uiEpoch = 0;
  };
  // Grows whenever a Canvas or a RectTransform is made or freed.
  static std::uint64_t& uiEpoch();
  bool AboveIsCurrent() const;
  const Above& above() const;
  Canvas* ownCanvas() const;

  Vec2 AnchorReference() const;
  // Reconciles anchoredPosition with the Transform (see the class comment).
  void Sync() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};

  mutable Vec2 anchored_{0, 0};
  mutable Vec3 written_{0, 0, 0};  // the local position this component last saw or wrote
  mutable bool synced_ = false;
  mutable Above above_;
};

}  // namespace engine
