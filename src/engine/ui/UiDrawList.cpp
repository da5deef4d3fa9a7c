#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/SmallVector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Tint {
  const Graphic* graphic;
  Color color;
};

// The tints of the enabled buttons on one object, linked to those of the objects above it.
// A button's target graphic sits on its object or below it, so only the buttons of the
// current object and its ancestors can tint what is drawn there; the scopes live on the stack
// of the walk, which keeps the search short and the walk free of allocations.
struct TintScope {
  SmallVector<Tint, 2> tints;
  const TintScope* outer = nullptr;
};

// The tint of the outermost button that targets `graphic` (of two on one object, the first);
// white when none does.
Color TintOf(const Graphic& graphic, const TintScope* scope) {
  Color tint = Color::White();
  for (; scope != nullptr; scope = scope->outer) {
    for (const Tint& t : scope->tints) {
      if (t.graphic == &graphic) {
        tint = t.color;
        break;
      }
    }
  }
  return tint;
}

class Walker {
 public:
  explicit Walker(std::vector<UiDrawItem>& out) : out_(out) {}

  void Visit(const GameObject& object, float alpha, const TintScope* outer = nullptr) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
      alpha *= group->alpha();
    }
    if (alpha <= 0) return;  // nothing below can be seen
    // A button comes before the graphics it tints: they sit on its object or below it.
    TintScope scope;
    scope.outer = outer;
    for (const auto& c : object.components()) {
      if (const auto* button = dynamic_cast<const Button*>(c.get()); button && button->enabled()) {
        if (const Graphic* target = button->targetGraphic()) {
          scope.tints.push_back({target, button->CurrentTint()});
        }
      }
    }
    const TintScope* tints = scope.tints.empty() ? outer : &scope;
    for (const auto& c : object.components()) {
      if (const auto* graphic = dynamic_cast<const Graphic*>(c.get());
          graphic && graphic->enabled()) {
        Emit(*graphic, alpha, tints);
      }
    }
    for (const auto& child : object.children()) Visit(*child, alpha, tints);
  }

 private:
  void Emit(const Graphic& graphic, float alpha, const TintScope* tints) {
    const RectTransform* rt = graphic.rectTransform();
    if (rt == nullptr) return;
    const Color tint = TintOf(graphic, tints);
    const Color& base = graphic.color();
    const Color color(base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a * alpha);
    if (color.a <= 0) return;

    UiDrawItem item;
    item.graphic = &graphic;
    item.color = color;
    Rect local;
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
      item.kind = UiDrawItem::Kind::Image;
      local = image->FilledRect();
      const Rect fraction = image->FilledFraction();
      item.uvMin = fraction.min;
      item.uvMax = fraction.max;
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
      if (text->text().empty()) return;
      item.kind = UiDrawItem::Kind::Text;
      local = rt->rect();
      item.text = text->text();
      item.alignment = text->alignment();
    } else {
      return;  // a graphic kind this list does not know how to draw
    }
    if (!(local.width() > 0) || !(local.height() > 0)) return;

    const Mat4 m = rt->LocalToCanvasMatrix();
    const float scale = rt->canvasScale();
    const Vec2 points[4] = {
        local.min, {local.min.x, local.max.y}, local.max, {local.max.x, local.min.y}};
    for (int i = 0; i < 4; ++i) item.corners[i] = Vec2(m * Vec4(points[i], 0, 1)) * scale;
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
      // Pixels per canvas unit along the object's own axes.
      const Vec2 axes{glm::length(Vec2(m[0])) * scale, glm::length(Vec2(m[1])) * scale};
      const Rect whole = rt->rect();
      item.sizePixels = whole.size() * axes;
      const float shorter = std::min(item.sizePixels.x, item.sizePixels.y);
      item.cornerRadiusPixels =
          std::min(image->cornerRadius() * std::min(axes.x, axes.y), shorter * 0.5f);
      if (image->hasHole()) {
        const Image::Hole& hole = image->hole();
        item.holeCenterPixels = (hole.center - whole.center()) * axes;
        item.holeSizePixels = hole.size * axes;
        item.holeRadiusPixels =
            std::min(hole.cornerRadius * std::min(axes.x, axes.y),
                     std::min(item.holeSizePixels.x, item.holeSizePixels.y) * 0.5f);
      }
    }
    if (item.kind == UiDrawItem::Kind::Text) {
      // A line is as tall as the font size along the object's own up axis on the screen.
      const float upScale = glm::length(Vec2(m[1]));
      const auto& text = static_cast<const Text&>(graphic);
      item.fontSizePixels = text.fontSize() * upScale * scale;
      const Color& shadow = text.shadowColor();
      if (shadow.a > 0) {
        item.shadowColor = {shadow.r, shadow.g, shadow.b, shadow.a * color.a};
        // Along the object's own axes on the screen, like the lines themselves.
        item.shadowOffset = Vec2(m * Vec4(text.shadowOffset(), 0, 0)) * scale;
      }
      const Color& outline = text.outlineColor();
      if (outline.a > 0 && text.outlineWidth() > 0) {
        item.outlineColor = {outline.r, outline.g, outline.b, outline.a * color.a};
        item.outlineWidthPixels = text.outlineWidth() * upScale * scale;
      }
    }
    out_.push_back(item);
  }

  std::vector<UiDrawItem>& out_;
};

}  // namespace

void UiDrawList::Collect(std::vector<UiDrawItem>& out) {
  out.clear();
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return;
  const auto* events = engine->Find<EventSystem>();
  if (events == nullptr) return;  // no canvas was ever enabled
  SmallVector<Canvas*, 8> canvases;
  events->RootCanvasesBottomToTop(canvases);
  Walker walker(out);
  for (const Canvas* canvas : canvases) walker.Visit(*canvas->gameObject(), 1.0f);
}

}  // namespace engine
