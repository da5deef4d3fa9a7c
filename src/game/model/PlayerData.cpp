#include "game/model/PlayerData.h"

#include "game/core/EventPayload.h"
#include "game/core/MiniBus.h"
#include "game/model/GameElementType.h"

namespace game {

// Each setter stores first, then publishes: a subscriber reading the record sees the new value.

void PlayerData::SetSoftCurrency(int value) {
  SoftCurrency = value;
  MiniBus::PublishGameEvent(GameEvent::UPDATE_SOFTCURRENCY, EventPayload{{"softCurrency", value}});
}

void PlayerData::SetLevelProgress(float value) {
  LevelProgress = value;
  MiniBus::PublishGameEvent(GameEvent::UPDATE_PROGRESS,
                            EventPayload{{"progress", value}, {"type", GameElementType::PLAYER}});
}

void PlayerData::SetLevel(int value) {
  Level = value;
  MiniBus::PublishGameEvent(GameEvent::UPDATE_LEVEL, EventPayload{{"level", value}});
}

}  // namespace game
