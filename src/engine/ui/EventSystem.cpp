#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

constexpr std::size_t kKeptPointers = 16;

// The topmost raycast target in the subtree of `object`: children are drawn above their
// parent and later siblings above earlier ones, so the walk goes backwards.
Graphic* TopmostHit(const GameObject& object, Vec2 screenPoint) {
  if (!object.activeInHierarchy() || object.IsDestroyed()) return nullptr;
  const CanvasGroup* group = object.GetComponent<CanvasGroup>();
  if (group != nullptr && group->enabled() && !group->blocksRaycasts()) return nullptr;
  const auto& children = object.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (Graphic* hit = TopmostHit(**it, screenPoint)) return hit;
  }
  const auto& components = object.components();
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    auto* graphic = dynamic_cast<Graphic*>(it->get());
    if (graphic != nullptr && graphic->Raycast(screenPoint)) return graphic;
  }
  return nullptr;
}

// The button that a hit on `graphic` goes to: an enabled Button on its object or the nearest
// parent that has one.
Button* OwningButton(const Graphic& graphic) {
  for (const GameObject* go = graphic.gameObject(); go != nullptr; go = go->parent()) {
    for (const auto& c : go->components()) {
      auto* button = dynamic_cast<Button*>(c.get());
      if (button != nullptr && button->enabled() && !go->IsDestroyed()) return button;
    }
  }
  return nullptr;
}

bool CanPress(const Button& button, const Graphic& hit) {
  return button.interactable() && CanvasGroup::AllowsInteraction(*hit.gameObject());
}

}  // namespace

// ---- Canvases ----

void EventSystem::RegisterCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
    canvases_.push_back(&canvas);
  }
}

void EventSystem::UnregisterCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void EventSystem::RootCanvasesBottomToTop(SmallVector<Canvas*, 8>& out) const {
  out.clear();
  for (Canvas* c : canvases_) {
    if (c->isActiveAndEnabled() && !c->gameObject()->IsDestroyed() && c->isRootCanvas()) {
      out.push_back(c);
    }
  }
  // Insertion sort: stable like the hierarchy order it starts from, and without the buffer
  // std::stable_sort would allocate at every pointer event (there are only a few canvases).
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    std::size_t j = i;
    while (j > 0 && out[j - 1]->sortingOrder() > c->sortingOrder()) {
      out[j] = out[j - 1];
      --j;
    }
    out[j] = c;
  }
}

Graphic* EventSystem::Raycast(Vec2 screenPoint) const {
  SmallVector<Canvas*, 8> canvases;
  RootCanvasesBottomToTop(canvases);
  for (auto it = canvases.end(); it != canvases.begin();) {
    --it;
    if (Graphic* hit = TopmostHit(*(*it)->gameObject(), screenPoint)) return hit;
  }
  return nullptr;
}

// ---- Pointers ----

EventSystem::Pointer& EventSystem::PointerFor(int pointerId) {
  for (Pointer& p : pointers_) {
    if (p.id == pointerId) return p;
  }
  // Lifted pointers stay known (a hovering mouse, PointerStartedOverUI after the up), but a
  // platform that numbers every new touch afresh must not grow the list without end.
  if (pointers_.size() >= kKeptPointers) {
    auto lifted =
        std::find_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return !p.down; });
    if (lifted != pointers_.end()) pointers_.erase(lifted);
  }
  pointers_.push_back(Pointer{.id = pointerId});
  return pointers_.back();
}

const EventSystem::Pointer* EventSystem::FindPointer(int pointerId) const {
  for (const Pointer& p : pointers_) {
    if (p.id == pointerId) return &p;
  }
  return nullptr;
}

void EventSystem::PlatformEvents() {
  // Events are handled one by one in the order they came, so a click that hides a menu
  // changes what the next event of the same frame lands on. A listener may post more
  // pointer events: they are handled in this same pass, which is why the list is read by
  // index and the event copied out first.
  const auto& events = Engine::Current().pendingPointers();
  eventsFrame_ = Time::frameCount();
  eventsOverUI_.assign(events.size(), false);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const PointerEvent event = events[i];
    if (eventsOverUI_.size() < events.size()) eventsOverUI_.resize(events.size(), false);
    Pointer& pointer = PointerFor(event.pointerId);
    pointer.position = event.position;
    switch (event.type) {
      case PointerEvent::Type::Down:
        OnDown(pointer, i);
        break;
      case PointerEvent::Type::Move:
        break;
      case PointerEvent::Type::Up:
        OnUp(pointer);
        break;
    }
  }
}

void EventSystem::OnDown(Pointer& pointer, std::size_t index) {
  // A second down without an up in between (a lost event): the first press is let go.
  pointer.pressed = nullptr;
  pointer.down = true;
  Graphic* hit = Raycast(pointer.position);
  pointer.startedOverUI = hit != nullptr;
  eventsOverUI_[index] = pointer.startedOverUI;
  if (hit == nullptr) return;
  Button* button = OwningButton(*hit);
  if (button != nullptr && CanPress(*button, *hit)) pointer.pressed = button->gameObject();
}

void EventSystem::OnUp(Pointer& pointer) {
  if (!pointer.down) return;  // an up without a down
  pointer.down = false;
  GameObject* pressed = pointer.pressed;
  pointer.pressed = nullptr;
  if (pressed == nullptr) return;
  Graphic* hit = Raycast(pointer.position);
  if (hit == nullptr) return;
  Button* button = OwningButton(*hit);
  if (button == nullptr || button->gameObject() != pressed || !CanPress(*button, *hit)) return;
  button->onClick().Invoke();
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
  const Pointer* p = FindPointer(pointerId);
  return p != nullptr && Raycast(p->position) != nullptr;
}

bool EventSystem::PointerStartedOverUI(int pointerId) const {
  const Pointer* p = FindPointer(pointerId);
  return p != nullptr && p->startedOverUI;
}

bool EventSystem::EventStartedOverUI(std::size_t index) const {
  return eventsFrame_ == Time::frameCount() && index < eventsOverUI_.size() && eventsOverUI_[index];
}

bool EventSystem::IsPressing(const GameObject& buttonObject) const {
  return std::any_of(pointers_.begin(), pointers_.end(),
                     [&](const Pointer& p) { return p.down && p.pressed == &buttonObject; });
}

void EventSystem::ObjectDestroyed(GameObject& object) {
  for (Pointer& p : pointers_) {
    if (p.pressed == &object) p.pressed = nullptr;
  }
  std::erase_if(canvases_, [&](const Canvas* c) { return c->gameObject() == &object; });
}

}  // namespace engine
