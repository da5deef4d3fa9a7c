#include "game/model/SessionData.h"

#include "game/core/EventPayload.h"
#include "game/core/MiniBus.h"

namespace game {

void SessionData::SetState(SessionState value) {
  // Store before publishing: the handlers of the new state read it from the record.
  state_ = value;
  MiniBus::PublishGameEvent(GameEvent::STATE_CHANGED, EventPayload{{"state", value}});
}

}  // namespace game
