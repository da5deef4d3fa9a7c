#include "game/core/MiniBus.h"

#include <map>

#include "engine/core/Signal.h"
#include "game/core/GameStaticsReset.h"

namespace game {

namespace {

// Subscribed twice, called twice; unsubscribed during a delivery, still called by it. Inline
// storage keeps a delivery off the heap.
using Subscribers = engine::Signal<void(const EventPayload&), engine::SignalAdd::Again,
                                   engine::SignalRemoved::Called, 16>;

// A list is made the first time its event is subscribed to and then stays, also when empty.
std::map<GameEvent, Subscribers>& GameEvents() {
  static std::map<GameEvent, Subscribers> events;
  return events;
}

}  // namespace

void MiniBus::SubscribeToEvent(GameEvent event, Handler handler) {
  GameStaticsReset::Ensure();
  GameEvents()[event].Add(handler);
}

void MiniBus::UnsubscribeFromEvent(GameEvent event, Handler handler) {
  auto& events = GameEvents();
  auto it = events.find(event);
  if (it == events.end()) return;
  it->second.Remove(handler);
}

void MiniBus::PublishGameEvent(GameEvent event, const EventPayload& payload) {
  auto& events = GameEvents();
  auto it = events.find(event);
  if (it == events.end()) return;
  // The signal's copy is what makes subscribing, unsubscribing and publishing from inside a
  // handler safe.
  it->second.Invoke(payload);
}

std::size_t MiniBus::SubscriberCount(GameEvent event) {
  auto& events = GameEvents();
  auto it = events.find(event);
  return it == events.end() ? 0 : it->second.size();
}

void MiniBus::Clear() { GameEvents().clear(); }

}  // namespace game
