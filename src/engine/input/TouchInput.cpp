#include "engine/input/TouchInput.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SmallVector.h"
#include "engine/core/UniqueList.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The UI event system lives as long as the engine, and it is registered before this system, so
// it goes away after it.
TouchInput::TouchInput() : ui_(&Engine::Get<EventSystem>()) {}

// ---- Listeners ----

bool TouchInput::Add(Listeners& list, const Handler& handler) {
  if (!handler || !list.Add(handler)) return false;
  reading_ = true;
  return true;
}

void TouchInput::Send(const Listeners& list, const Finger& finger) {
  // A handler removed by an earlier one in this pass may belong to an owner that is gone: the
  // signal skips it.
  list.Pass([&finger](const Handler& handler) {
    try {
      handler(finger);
    } catch (const std::bad_alloc&) {
      throw;  // not the handler's error: the run cannot go on without memory
    } catch (const std::exception& e) {
      Log::Error(std::string("Exception in a finger handler: ") + e.what());
    } catch (...) {
      Log::Error("Exception in a finger handler");
    }
  });
}

// ---- Frame ----

void TouchInput::PlatformEvents() {
  // Downs and ups are handled in the order of the events; then every finger still down gets
  // its update for this frame (see the table in the header). Handlers may post more pointer
  // events: the list is read by index so those are handled too.
  if (!reading_) return;  // quiet: no one has asked for fingers yet
  const auto& events = Engine::Current().pendingPointers();
  for (std::size_t i = 0; i < events.size(); ++i) {
    const PointerEvent event = events[i];
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.finger.index == event.pointerId; });
    switch (event.type) {
      case PointerEvent::Type::Down:
        if (it != entries_.end()) {
          Log::Warning("TouchInput: pointer " + std::to_string(event.pointerId) +
                       " went down again without going up; ending its first touch");
          OnUp(static_cast<std::size_t>(it - entries_.begin()), it->finger.screenPosition);
        }
        OnDown(event.pointerId, event.position, ui_->EventStartedOverUI(i));
        break;
      case PointerEvent::Type::Move:
        if (it != entries_.end()) it->finger.screenPosition = event.position;
        break;
      case PointerEvent::Type::Up:
        if (it != entries_.end())
          OnUp(static_cast<std::size_t>(it - entries_.begin()), event.position);
        break;
    }
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) Update(entries_[i]);

  fingers_.clear();
  for (const Entry& e : entries_) fingers_.push_back(e.finger);
}

void TouchInput::OnDown(int pointerId, Vec2 position, bool overUI) {
  if (!Application::multiTouchEnabled() && !entries_.empty()) return;  // single-finger mode
  Entry entry;
  entry.finger.index = pointerId;
  entry.finger.screenPosition = position;
  entry.finger.lastScreenPosition = position;
  entry.finger.startScreenPosition = position;
  entry.finger.startedOverGui = overUI;
  entry.finger.isDown = true;
  entry.startTime = Time::realtimeSinceStartup();
  entry.delivered = !(overUI && ignoreStartedOverGui_);
  entries_.push_back(entry);
  if (entry.delivered) Send(down_, entry.finger);
}

void TouchInput::Update(Entry& entry) {
  Finger& f = entry.finger;
  f.screenDelta = f.screenPosition - f.lastScreenPosition;
  f.age = Time::realtimeSinceStartup() - entry.startTime;
  const Finger sent = f;  // handlers get a copy: nothing they do can touch the entry
  f.lastScreenPosition = f.screenPosition;
  if (entry.delivered) Send(update_, sent);
}

void TouchInput::OnUp(std::size_t entryIndex, Vec2 position) {
  Entry entry = entries_[entryIndex];
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(entryIndex));
  // The last stretch of movement comes as an update, so the up itself carries no delta.
  entry.finger.screenPosition = position;
  Update(entry);
  entry.finger.screenDelta = Vec2(0, 0);
  entry.finger.isDown = false;
  if (entry.delivered) Send(up_, entry.finger);
}

// ---- Injection ----

void TouchInput::InjectDown(int pointerId, Vec2 screenPosition) {
  Engine::Current().PostPointer({PointerEvent::Type::Down, pointerId, screenPosition});
}

void TouchInput::InjectMove(int pointerId, Vec2 screenPosition) {
  Engine::Current().PostPointer({PointerEvent::Type::Move, pointerId, screenPosition});
}

void TouchInput::InjectUp(int pointerId, Vec2 screenPosition) {
  Engine::Current().PostPointer({PointerEvent::Type::Up, pointerId, screenPosition});
}

void TouchInput::InjectTap(int pointerId, Vec2 screenPosition) {
  InjectDown(pointerId, screenPosition);
  InjectUp(pointerId, screenPosition);
}

bool TouchInput::ClickButton(const Button& button, int pointerId) {
  const RectTransform* rt = button.gameObject()->GetComponent<RectTransform>();
  if (rt == nullptr) return false;
  InjectTap(pointerId, rt->ScreenCenter());
  return true;
}

}  // namespace engine
