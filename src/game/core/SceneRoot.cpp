/*
 * Changes both root pointers together; a late Clear from a replaced root leaves the new root's
 * pointers alone.
 */
#include "game/core/SceneRoot.h"

#include "game/core/GameStaticsReset.h"

namespace game {

void SceneRoot::Set(engine::GameObject* object, GameData* data) {
  GameStaticsReset::Ensure();
  object_ = object;
  gameData_ = data;
}

void SceneRoot::Clear(engine::GameObject* object) {
  if (object != nullptr && object != object_) return;  // quiet: another root's
  object_ = nullptr;
  gameData_ = nullptr;
}

}  // namespace game
