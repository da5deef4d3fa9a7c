#pragma once

#include <string_view>
#include <vector>

#include "engine/app/PointerEvent.h"
#include "engine/math/Math.h"

namespace engine {
class Engine;
}

namespace platform {

// The canvas's size as the page lays it out (CSS pixels, what the browser's mouse and touch
// positions are in) and as it is drawn (device pixels, what the engine's Screen and pointers
// are in); they differ by the device pixel ratio.
struct CanvasGeometry {
  double cssWidth = 0;
  double cssHeight = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
};

// Turns the page's mouse, touch and visibility events into the engine's platform events,
// with the same rules as the desktop window. Positions come in CSS pixels from the canvas's
// top-left corner and go out as screen pixels, origin bottom-left.
//
//   mouse button 0 down      -> Down, pointer 0
//   mouse move               -> Move, pointer 0, only while the button is held
//   mouse button 0 up        -> Up, pointer 0
//   touch start              -> Down, pointer 1, 2, ... (the lowest id no touch holds)
//   touch move / end, cancel -> Move / Up with that touch's pointer; the id is free after Up
// A touch id seen again while it is down carries nothing new. The page calls
// preventDefault on touches, so the browser makes up no mouse events from them.
//
// Escape is the back key (the HUD's pause, resume on the pause menu), as on the desktop; a key
// held down and repeating counts once, and a hidden page takes none.
//
// The page hidden (another tab, the phone locked) is the application in the background: one
// pause notice (true), every held pointer lifted (an Up at its last position), and no pointer
// goes down until the page is visible again, which posts the notice false.
class BrowserInput {
 public:
  explicit BrowserInput(engine::Engine& engine) : engine_(engine) {}

  void MouseDown(int button, double x, double y, const CanvasGeometry& canvas);
  void MouseMove(double x, double y, const CanvasGeometry& canvas);
  void MouseUp(int button, double x, double y, const CanvasGeometry& canvas);
  void TouchStart(long id, double x, double y, const CanvasGeometry& canvas);
  void TouchMove(long id, double x, double y, const CanvasGeometry& canvas);
  // The touch lifted, or cancelled by the browser (both end the finger where it was).
  void TouchEnd(long id, double x, double y, const CanvasGeometry& canvas);
  // A key went down: `key` is the DOM's KeyboardEvent.key ("Escape"). True when the game took
  // it (the page should then not act on it itself).
  bool KeyDown(std::string_view key, bool repeat);
  // True when this changed whether the application is in the background.
  bool SetPageHidden(bool hidden);

  bool inBackground() const { return hidden_; }
  // Pointers held down now (the mouse and touches).
  int heldPointers() const;

  // A CSS position on the canvas to screen pixels, at the centre of the pixel under it.
  static engine::Vec2 ToScreen(double x, double y, const CanvasGeometry& canvas);

 private:
  struct Touch {
    long id;
    int pointerId;
    engine::Vec2 position;
  };

  void Post(engine::PointerEvent::Type type, int pointerId, engine::Vec2 position);
  int FreePointerId() const;
  std::vector<Touch>::iterator Find(long id);

  engine::Engine& engine_;
  bool mouseDown_ = false;
  engine::Vec2 mousePosition_{0, 0};
  std::vector<Touch> touches_;
  bool hidden_ = false;
};

}  // namespace platform
