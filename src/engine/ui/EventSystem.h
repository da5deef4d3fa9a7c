#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/core/SmallVector.h"
#include "engine/math/Math.h"

namespace engine {

class Button;
class Canvas;
class Graphic;

// Routes the platform's pointer events to the UI, before touch input sees them.
//
// A pointer down lands on the topmost graphic that is a raycast target under it: canvases by
// sorting order, and within a canvas in draw order (later siblings above earlier ones,
// children above their parent), among active objects, skipping everything under a canvas
// group that lets pointers through. The button owning that graphic (on its object or the
// nearest parent with an enabled Button) is pressed if it is interactable and every canvas
// group above the graphic is interactable. A pointer up on a graphic of the same button clicks
// it. A graphic under a non-interactable group still catches the pointer, so nothing beneath
// it is pressed.
//
// The system is made by the first enabled Canvas (or by touch input) and lives as long as the
// engine.
class EventSystem : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::UiEvents;

  void PlatformEvents() override;
  void ObjectDestroyed(GameObject& object) override;

  // The topmost raycast target under a screen point (pixels), or nullptr. Valid until the
  // graphic's object is destroyed.
  Graphic* Raycast(Vec2 screenPoint) const;
  // The pointer's last known position is over a raycast target now (false for a pointer
  // this system has never seen).
  bool IsPointerOverUI(int pointerId) const;
  // The pointer's latest down landed on a raycast target (kept after the pointer is up, until
  // its next down).
  bool PointerStartedOverUI(int pointerId) const;
  // For the pointer event at `index` of this frame's Engine::pendingPointers(): it was a down
  // that landed on a raycast target. Only meaningful during step 1 of the frame, after this
  // system's turn; false for any other event or frame.
  bool EventStartedOverUI(std::size_t index) const;
  // A pointer went down on the button on this object and is still down.
  bool IsPressing(const GameObject& buttonObject) const;

  // ---- Called by Canvas ----
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  // The enabled root canvases from the bottom (drawn first) to the top.
  void RootCanvasesBottomToTop(SmallVector<Canvas*, 8>& out) const;

 private:
  struct Pointer {
    int id = 0;
    Vec2 position{0, 0};
    bool down = false;
    bool startedOverUI = false;
    GameObject* pressed = nullptr;  // the object of the button pressed by this pointer
  };

  Pointer& PointerFor(int pointerId);
  const Pointer* FindPointer(int pointerId) const;
  void OnDown(Pointer& pointer, std::size_t index);
  void OnUp(Pointer& pointer);

  std::vector<Pointer> pointers_;
  std::vector<Canvas*> canvases_;  // in order of enabling
  std::vector<bool> eventsOverUI_;
  std::uint64_t eventsFrame_ = ~0ull;
};

}  // namespace engine
