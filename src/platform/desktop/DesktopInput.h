#pragma once

#include <cstdint>
#include <vector>

#include "engine/app/PointerEvent.h"
#include "engine/math/Math.h"

union SDL_Event;

namespace engine {
class Engine;
}

namespace platform {

// The window's size in screen points (what SDL's mouse positions are in) and in pixels (what
// the engine's Screen and pointers are in); they differ on high-density displays.
struct WindowGeometry {
  std::uint32_t windowId = 0;
  int windowWidth = 0;
  int windowHeight = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
};

// What an event asks of the platform besides the engine's notices.
struct InputActions {
  bool close = false;             // the window was closed
  bool screenshot = false;        // F12
  bool toggleFullscreen = false;  // F11
};

// Turns SDL's events into the engine's platform events: pointer events, pause notices and the
// back key (Esc, or a back button: what it does is the game's business).
//
// Pointers (screen pixels, origin bottom-left, at the centre of the pixel under the mouse):
//   left button down     -> Down, pointer 0
//   mouse motion         -> Move, pointer 0, only while the left button is held
//   left button up       -> Up, pointer 0
//   finger down          -> Down, pointer 1, 2, ... (the lowest id not held by a finger)
//   finger motion / up   -> Move / Up with that finger's id; the id is free again after Up
// Mouse events that SDL makes up from touches, and touches made up from the mouse, are
// ignored, so nothing arrives twice.
//
// The background: the application is in the background while the window is minimised or
// has lost the focus. Each change of that posts one pause notice (true going, false coming
// back); going to the background also lifts every held pointer (an Up at its last position),
// and no pointer goes down until it returns.
class DesktopInput {
 public:
  explicit DesktopInput(engine::Engine& engine) : engine_(engine) {}

  void Handle(const SDL_Event& event, const WindowGeometry& window, InputActions& actions);

  bool inBackground() const { return inBackground_; }
  bool minimized() const { return minimized_; }
  // Pointers held down now (the mouse and fingers).
  int heldPointers() const;

 private:
  struct Finger {
    std::int64_t fingerId;
    int pointerId;
    engine::Vec2 position;
  };

  void Post(engine::PointerEvent::Type type, int pointerId, engine::Vec2 position);
  void UpdateBackground();
  void ReleaseAll();
  int FreePointerId() const;
  // The held finger with SDL's id `fingerId`, or fingers_.end().
  std::vector<Finger>::iterator FindFinger(std::int64_t fingerId);

  engine::Engine& engine_;
  bool mouseDown_ = false;
  engine::Vec2 mousePosition_{0, 0};
  std::vector<Finger> fingers_;
  bool minimized_ = false;
  bool unfocused_ = false;
  bool inBackground_ = false;
};

}  // namespace platform
