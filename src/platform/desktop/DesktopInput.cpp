/*
 * Keeps the record of which pointers are down and whether the window is in the background, and
 * posts engine notices as SDL events change it. Handle is the entry point: mouse and finger cases
 * update that record and post through Post, while window cases set flags that UpdateBackground
 * turns into pause notices. A Down is recorded before later events can use it, so a Move or Up
 * goes out only for a pointer still on record. Requests meant for the platform are just marked in
 * InputActions for the caller to act on.
 */
#include "platform/desktop/DesktopInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/Engine.h"

namespace platform {

namespace {

using Type = engine::PointerEvent::Type;

// FreePointerId starts at 1, so no finger can share the mouse's id.
constexpr int kMousePointer = 0;

// A mouse position (points from the top-left) to the centre of its pixel, bottom-left origin.
engine::Vec2 FromMouse(int x, int y, const WindowGeometry& w) {
  // With a window 540 points wide and 1080 pixels across, the scale is 2 and x = 10 becomes 21. A
  // zero size falls back to a scale of 1 instead of dividing by zero.
  const float sx = w.windowWidth > 0 ? static_cast<float>(w.pixelWidth) / w.windowWidth : 1.0f;
  const float sy = w.windowHeight > 0 ? static_cast<float>(w.pixelHeight) / w.windowHeight : 1.0f;
  return {(static_cast<float>(x) + 0.5f) * sx,
          static_cast<float>(w.pixelHeight) - (static_cast<float>(y) + 0.5f) * sy};
}

// A touch position (0..1 across the window from the top-left) to pixels, bottom-left origin.
engine::Vec2 FromTouch(float x, float y, const WindowGeometry& w) {
  return {x * static_cast<float>(w.pixelWidth), (1.0f - y) * static_cast<float>(w.pixelHeight)};
}

}  // namespace

int DesktopInput::heldPointers() const {
  return (mouseDown_ ? 1 : 0) + static_cast<int>(fingers_.size());
}

void DesktopInput::Post(Type type, int pointerId, engine::Vec2 position) {
  engine::PointerEvent event;
  event.type = type;
  event.pointerId = pointerId;
  event.position = position;
  engine_.PostPointer(event);
}

int DesktopInput::FreePointerId() const {
  // With ids 1 and 3 held this returns 2. The list is finite, so the search ends.
  for (int id = 1;; ++id) {
    const bool taken = std::any_of(fingers_.begin(), fingers_.end(),
                                   [id](const Finger& f) { return f.pointerId == id; });
    if (!taken) return id;
  }
}

std::vector<DesktopInput::Finger>::iterator DesktopInput::FindFinger(std::int64_t fingerId) {
  return std::find_if(fingers_.begin(), fingers_.end(),
                      [fingerId](const Finger& f) { return f.fingerId == fingerId; });
}

// Clearing the record also makes Handle drop the late motion and release events of these pointers,
// so none gets a second Up.
void DesktopInput::ReleaseAll() {
  if (mouseDown_) Post(Type::Up, kMousePointer, mousePosition_);
  mouseDown_ = false;
  for (const Finger& f : fingers_) Post(Type::Up, f.pointerId, f.position);
  fingers_.clear();
}

void DesktopInput::UpdateBackground() {
  const bool background = minimized_ || unfocused_;
  // Minimising and losing focus may both arrive; the second leaves the combined state unchanged
  // and posts nothing. Likewise, a restored window that is still unfocused stays in the
  // background.
  if (background == inBackground_) return;
  inBackground_ = background;
  // The Ups are posted ahead of the pause notice.
  if (background) ReleaseAll();
  engine_.PostPause(background);
}

void DesktopInput::Handle(const SDL_Event& event, const WindowGeometry& window,
                          InputActions& actions) {
  switch (event.type) {
    case SDL_QUIT:
      actions.close = true;
      break;

    case SDL_WINDOWEVENT:
      if (event.window.windowID != window.windowId) break;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimized_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          unfocused_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          unfocused_ = false;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          actions.close = true;
          break;
        default:
          break;
      }
      UpdateBackground();
      break;

    case SDL_KEYDOWN:
      // Without this, holding a key would post Back repeatedly or keep flipping the fullscreen
      // request.
      if (event.key.repeat != 0) break;
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
        engine_.PostBack();
      } else if (event.key.keysym.sym == SDLK_F12) {
        actions.screenshot = true;
      } else if (event.key.keysym.sym == SDLK_F11) {
        actions.toggleFullscreen = !actions.toggleFullscreen;  // two presses in a frame undo
      }
      break;

    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (inBackground_ || mouseDown_) break;
      mouseDown_ = true;
      mousePosition_ = FromMouse(event.button.x, event.button.y, window);
      Post(Type::Down, kMousePointer, mousePosition_);
      break;

    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      mousePosition_ = FromMouse(event.motion.x, event.motion.y, window);
      Post(Type::Move, kMousePointer, mousePosition_);
      break;

    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // The press was ignored, or ReleaseAll has already posted its Up.
      if (!mouseDown_) break;
      mouseDown_ = false;
      mousePosition_ = FromMouse(event.button.x, event.button.y, window);
      Post(Type::Up, kMousePointer, mousePosition_);
      break;

    case SDL_FINGERDOWN: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || inBackground_) break;
      const std::int64_t id = event.tfinger.fingerId;
      if (FindFinger(id) != fingers_.end()) break;  // already down: a repeat carries nothing new
      Finger finger{id, FreePointerId(), FromTouch(event.tfinger.x, event.tfinger.y, window)};
      fingers_.push_back(finger);
      Post(Type::Down, finger.pointerId, finger.position);
      break;
    }

    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const auto it = FindFinger(event.tfinger.fingerId);
      if (it == fingers_.end()) break;
      it->position = FromTouch(event.tfinger.x, event.tfinger.y, window);
      const bool up = event.type == SDL_FINGERUP;
      Post(up ? Type::Up : Type::Move, it->pointerId, it->position);
      // Erased only after Post, which reads the id and position through this iterator.
      if (up) fingers_.erase(it);
      break;
    }

    default:
      break;
  }
}

}  // namespace platform
