#include "game/core/MiniBus.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/SmallVector.h"
#include "game/core/GameStaticsReset.h"

namespace game {

namespace {

// A list is made the first time its event is subscribed to and then stays, also when empty.
std::map<GameEvent, std::vector<MiniBus::Handler>>& GameEvents() {
  static std::map<GameEvent, std::vector<MiniBus::Handler>> events;
  return events;
}

}  // namespace

void MiniBus::SubscribeToEvent(GameEvent event, Handler handler) {
  GameStaticsReset::Ensure();
  GameEvents()[event].push_back(handler);
}

void MiniBus::UnsubscribeFromEvent(GameEvent event, Handler handler) {
  auto& events = GameEvents();
  auto it = events.find(event);
  if (it == events.end()) return;
  auto& handlers = it->second;
  auto found = std::find(handlers.begin(), handlers.end(), handler);
  if (found != handlers.end()) handlers.erase(found);
}

void MiniBus::PublishGameEvent(GameEvent event, const EventPayload& payload) {
  auto& events = GameEvents();
  auto it = events.find(event);
  if (it == events.end()) return;
  // The copy is what makes subscribing, unsubscribing and publishing from inside a handler
  // safe; inline storage keeps a delivery off the heap.
  const engine::SmallVector<Handler, 16> handlers(it->second);
  for (const Handler& handler : handlers) handler(payload);
}

std::size_t MiniBus::SubscriberCount(GameEvent event) {
  auto& events = GameEvents();
  auto it = events.find(event);
  return it == events.end() ? 0 : it->second.size();
}

void MiniBus::Clear() { GameEvents().clear(); }

}  // namespace game
