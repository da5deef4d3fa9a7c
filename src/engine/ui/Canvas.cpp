/*
 * Turns the current screen size into a scale factor and a canvas rectangle, and keeps the canvas
 * registered with the event system while it is enabled. The derived sizes are not stored: size()
 * divides the pixels by scaleFactor() and localRect() centres the result on the origin. Making or
 * freeing a canvas advances the shared epoch, so the RectTransforms look up their canvas again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool Positive(Vec2 v) { return v.x > 0 && v.y > 0; }
}  // namespace

// The rectangles keep what they found above them until a canvas is made or freed.
Canvas::Canvas() { ++RectTransform::uiEpoch(); }

Canvas::~Canvas() { ++RectTransform::uiEpoch(); }

float Canvas::ScaleFactorFor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight) {
  if (!Positive(screenSize) || !Positive(referenceResolution)) return 1.0f;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Averaging the logarithms keeps the result symmetric: a screen twice as wide and half as
  // tall as the reference scales by 1 at match 0.5, not by 1.25.
  const float logWidth = std::log2(screenSize.x / referenceResolution.x);
  const float logHeight = std::log2(screenSize.y / referenceResolution.y);
  // Twice the reference width at the same height gives logs 1 and 0, so match 0.5 scales by 2^0.5,
  // about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::ExpandScaleFactorFor(Vec2 screenSize, Vec2 referenceResolution) {
  if (!Positive(screenSize) || !Positive(referenceResolution)) return 1.0f;
  // A 1920×1080 screen with a 1080×1920 reference gives min(1.78, 0.5625) = 0.5625, so the canvas
  // is about 3413×1920 units.
  return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
}

void Canvas::SetReferenceResolution(Vec2 size) {
  if (!Positive(size)) {
    Log::Warning("Canvas: reference resolution " + std::to_string(size.x) + "x" +
                 std::to_string(size.y) + " is not positive; keeping " +
                 std::to_string(referenceResolution_.x) + "x" +
                 std::to_string(referenceResolution_.y));
    return;
  }
  referenceResolution_ = size;
}

void Canvas::SetMatchWidthOrHeight(float match) {
  // std::clamp would pass a NaN through, so it is replaced by the default first.
  match_ = std::isnan(match) ? 0.5f : std::clamp(match, 0.0f, 1.0f);
}

float Canvas::scaleFactor() const {
  const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // Remembering the size keeps calls with the same bad size from logging again.
  if (!Positive(screen) && screen != loggedBadScreen_) {
    // A platform may report 0×0 while the window is minimised: lay out at scale 1 meanwhile.
    loggedBadScreen_ = screen;
    Log::Warning("Canvas: screen size " + std::to_string(Screen::width()) + "x" +
                 std::to_string(Screen::height()) + " is not usable; the UI uses scale 1");
  }
  return scaleMode_ == ScaleMode::Expand ? ExpandScaleFactorFor(screen, referenceResolution_)
                                         : ScaleFactorFor(screen, referenceResolution_, match_);
}

Vec2 Canvas::size() const {
  const Vec2 screen(static_cast<float>(std::max(Screen::width(), 0)),
                    static_cast<float>(std::max(Screen::height(), 0)));
  return screen / scaleFactor();
}

Rect Canvas::localRect() const {
  const Vec2 half = size() * 0.5f;
  return {-half, half};
}

bool Canvas::isRootCanvas() const {
  // Starts at the parent, so the canvas does not count itself; a disabled canvas above is passed
  // over and the walk goes on.
  for (const GameObject* go = gameObject()->parent(); go != nullptr; go = go->parent()) {
    const Canvas* above = go->GetComponent<Canvas>();
    if (above != nullptr && above->enabled()) return false;
  }
  return true;
}

void Canvas::OnEnable() { Engine::Get<EventSystem>().RegisterCanvas(*this); }

void Canvas::OnDisable() {
  // The engine or its event system may be gone by now, so both are checked before use.
  if (Engine* engine = Engine::TryCurrent()) {
    if (auto* events = engine->Find<EventSystem>()) events->UnregisterCanvas(*this);
  }
}

}  // namespace engine
