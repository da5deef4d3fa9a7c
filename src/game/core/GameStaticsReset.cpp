#include "game/core/GameStaticsReset.h"

#include "engine/app/Engine.h"
#include "game/core/MiniBus.h"
#include "game/core/ObjectPool.h"
#include "game/core/SceneRoot.h"
#include "game/core/ServiceLocator.h"
#include "sdk/mediation/MediationAgent.h"

namespace game {

GameStaticsReset::~GameStaticsReset() {
  // The game's own run never destroys the registry, so OnDestroy is not called here either.
  ServiceLocator::Clear();
  MiniBus::Clear();
  ObjectPool::DestroyInstance();
  SceneRoot::Clear();
  sdk::MediationAgent::ResetSwitches();
}

void GameStaticsReset::Ensure() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (engine != nullptr && !engine->isShutDown()) engine::Engine::Get<GameStaticsReset>();
}

void GameStaticsReset::ObjectDestroyed(engine::GameObject& object) {
  // quiet: objects destroyed after the pool went have nothing to forget
  if (ObjectPool* pool = ObjectPool::TryGetInstance()) pool->ForgetObject(object);
}

}  // namespace game
