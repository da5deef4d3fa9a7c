/*
 * Tracks which mouse button and touches are down and posts pointer, back and pause events to the
 * engine from that record. Positions pass through ToScreen on the way in, and the last one is
 * remembered so that a pointer can be lifted without a new event from the page. Moves and releases
 * count only for a pointer recorded as down, which pairs each Down with at most one Up.
 */
#include "platform/web/BrowserInput.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"

namespace platform {

namespace {

using Type = engine::PointerEvent::Type;

constexpr int kMousePointer = 0;
constexpr int kMainButton = 0;

}  // namespace

// Scales CSS to device pixels and flips y. With a 400 by 300 layout drawn at 800 by 600, the point
// (10.3, 0) becomes x = floor(20.6) + 0.5 = 20.5 and y = 600 - 0.5 = 599.5. A canvas without a
// layout size is scaled by 1, which avoids dividing by zero.
engine::Vec2 BrowserInput::ToScreen(double x, double y, const CanvasGeometry& canvas) {
  const double sx = canvas.cssWidth > 0 ? canvas.pixelWidth / canvas.cssWidth : 1.0;
  const double sy = canvas.cssHeight > 0 ? canvas.pixelHeight / canvas.cssHeight : 1.0;
  // The pixel under the point, then its centre, so a position maps as the desktop's does.
  const double px = std::floor(x * sx) + 0.5;
  const double py = std::floor(y * sy) + 0.5;
  return {static_cast<float>(px), static_cast<float>(canvas.pixelHeight - py)};
}

int BrowserInput::heldPointers() const {
  return (mouseDown_ ? 1 : 0) + static_cast<int>(touches_.size());
}

void BrowserInput::Post(Type type, int pointerId, engine::Vec2 position) {
  engine::PointerEvent event;
  event.type = type;
  event.pointerId = pointerId;
  event.position = position;
  engine_.PostPointer(event);
}

// Counts up from 1, since 0 is the mouse. With 1 and 3 held the result is 2; the loop ends because
// the touches are finite.
int BrowserInput::FreePointerId() const {
  for (int id = 1;; ++id) {
    const bool taken = std::any_of(touches_.begin(), touches_.end(),
                                   [id](const Touch& t) { return t.pointerId == id; });
    if (!taken) return id;
  }
}

std::vector<BrowserInput::Touch>::iterator BrowserInput::Find(long id) {
  return std::find_if(touches_.begin(), touches_.end(),
                      [id](const Touch& t) { return t.id == id; });
}

void BrowserInput::MouseDown(int button, double x, double y, const CanvasGeometry& canvas) {
  if (button != kMainButton || hidden_ || mouseDown_) return;
  mouseDown_ = true;
  mousePosition_ = ToScreen(x, y, canvas);
  Post(Type::Down, kMousePointer, mousePosition_);
}

void BrowserInput::MouseMove(double x, double y, const CanvasGeometry& canvas) {
  if (!mouseDown_) return;
  mousePosition_ = ToScreen(x, y, canvas);
  Post(Type::Move, kMousePointer, mousePosition_);
}

void BrowserInput::MouseUp(int button, double x, double y, const CanvasGeometry& canvas) {
  // A release that arrives after SetPageHidden has lifted the mouse stops here, so no second Up is
  // posted.
  if (button != kMainButton || !mouseDown_) return;
  mouseDown_ = false;
  mousePosition_ = ToScreen(x, y, canvas);
  Post(Type::Up, kMousePointer, mousePosition_);
}

void BrowserInput::TouchStart(long id, double x, double y, const CanvasGeometry& canvas) {
  if (hidden_ || Find(id) != touches_.end()) return;
  const Touch touch{id, FreePointerId(), ToScreen(x, y, canvas)};
  touches_.push_back(touch);
  Post(Type::Down, touch.pointerId, touch.position);
}

void BrowserInput::TouchMove(long id, double x, double y, const CanvasGeometry& canvas) {
  const auto it = Find(id);
  if (it == touches_.end()) return;
  it->position = ToScreen(x, y, canvas);
  Post(Type::Move, it->pointerId, it->position);
}

void BrowserInput::TouchEnd(long id, double x, double y, const CanvasGeometry& canvas) {
  const auto it = Find(id);
  if (it == touches_.end()) return;
  it->position = ToScreen(x, y, canvas);
  Post(Type::Up, it->pointerId, it->position);
  // Erased last, because erasing invalidates the iterator that the Up is built from.
  touches_.erase(it);
}

bool BrowserInput::KeyDown(std::string_view key, bool repeat) {
  if (key != "Escape" || repeat || hidden_) return false;
  engine_.PostBack();
  return true;
}

bool BrowserInput::SetPageHidden(bool hidden) {
  if (hidden == hidden_) return false;
  hidden_ = hidden;
  if (hidden) {
    if (mouseDown_) Post(Type::Up, kMousePointer, mousePosition_);
    mouseDown_ = false;
    for (const Touch& t : touches_) Post(Type::Up, t.pointerId, t.position);
    // Forgetting the touches makes their later moves and ends find nothing, and their pointer ids
    // start again from 1.
    touches_.clear();
  }
  engine_.PostPause(hidden);
  return true;
}

}  // namespace platform
