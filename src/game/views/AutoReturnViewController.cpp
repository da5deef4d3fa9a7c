#include "game/views/AutoReturnViewController.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "game/core/ObjectPool.h"

namespace game {

namespace {

// Hosted by the view: giving the object back deactivates it, which stops the routine; a reset
// by the level's teardown does the same before the wait is over.
engine::Routine ReturnAfter(float seconds, engine::GameObject* object) {
  co_await engine::WaitForSeconds{seconds};
  // quiet: the pool goes first when the game shuts down
  if (ObjectPool* pool = ObjectPool::TryGetInstance()) pool->ReturnObject(object);
}

}  // namespace

void AutoReturnViewController::Show() {
  ViewController::Show();
  // A second Show without a reset in between restarts the wait rather than adding one.
  StopAllRoutines();
  StartRoutine(ReturnAfter(lifeTime, gameObject()));
}

}  // namespace game
