#pragma once

#include <cstddef>

#include "engine/core/Delegate.h"
#include "game/core/EventPayload.h"
#include "game/core/GameEvent.h"

namespace game {

// The game's publish/subscribe bus. Delivery is synchronous, in subscription order, to a copy
// of the subscriber list taken when the publication starts:
//  - a handler subscribed during a delivery is first called by the next publication;
//  - a handler unsubscribed during a delivery is still called by it if it was in the copy;
//  - a publication made from inside a handler is delivered in full before the outer one goes
//    on;
//  - an exception thrown by a handler ends the delivery and reaches the publisher.
// The bus does not check for duplicates: a handler subscribed twice is called twice. Every
// subscriber unsubscribes what it subscribed when it goes away. Main thread only.
class MiniBus {
 public:
  using Handler = engine::Delegate<void(const EventPayload&)>;

  static void SubscribeToEvent(GameEvent event, Handler handler);
  // Removes the first handler equal to `handler`; nothing if there is none.
  static void UnsubscribeFromEvent(GameEvent event, Handler handler);
  // Calls every subscriber of `event` with `payload`; a publication without a payload carries
  // an empty one.
  static void PublishGameEvent(GameEvent event, const EventPayload& payload = EventPayload{});

  // How many handlers are subscribed to `event` (a handler subscribed twice counts twice).
  static std::size_t SubscriberCount(GameEvent event);
  // Forgets every subscription (a new engine).
  static void Clear();
};

}  // namespace game
