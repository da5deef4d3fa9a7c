#include "game/core/GameStaticsReset.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/app/Engine.h"
#include "engine/core/Assert.h"
#include "game/core/MiniBus.h"
#include "game/core/ObjectPool.h"
#include "game/core/SceneRoot.h"
#include "game/core/ServiceLocator.h"
#include "sdk/mediation/MediationAgent.h"

namespace game {

namespace {

// The Instance pointers' clearing lines; there are four, room for a few more.
struct InstanceClears {
  std::array<void (*)(), 8> lines{};
  std::size_t count = 0;
};

InstanceClears& Clears() {
  static InstanceClears clears;
  return clears;
}

}  // namespace

void GameStaticsReset::ClearsAtReset(void (*clear)()) {
  InstanceClears& clears = Clears();
  const auto end = clears.lines.begin() + static_cast<std::ptrdiff_t>(clears.count);
  if (std::find(clears.lines.begin(), end, clear) != end) return;
  if (clears.count == clears.lines.size()) {
    GH_ASSERT(false, "GameStaticsReset: no room for another Instance pointer's clearing line");
    return;
  }
  clears.lines[clears.count++] = clear;
}

GameStaticsReset::~GameStaticsReset() {
  // The game's own run never destroys the registry, so OnDestroy is not called here either.
  ServiceLocator::Clear();
  MiniBus::Clear();
  ObjectPool::DestroyInstance();
  SceneRoot::Clear();
  sdk::MediationAgent::ResetSwitches();
  InstanceClears& clears = Clears();
  for (std::size_t i = 0; i < clears.count; ++i) clears.lines[i]();
  clears.count = 0;
}

void GameStaticsReset::Ensure() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  // Get asserts, naming the system, when the engine was set up without the game's systems.
  if (engine != nullptr && !engine->isShutDown()) engine::Engine::Get<GameStaticsReset>();
}

void GameStaticsReset::ObjectDestroyed(engine::GameObject& object) {
  // quiet: objects destroyed after the pool went have nothing to forget
  if (ObjectPool* pool = ObjectPool::TryGetInstance()) pool->ForgetObject(object);
}

}  // namespace game
