#pragma once

#include "engine/app/EngineSystem.h"

namespace game {

// Clears the game's static state (the service registry, the event bus, the object pool) when
// the engine goes away, so that the game can be started again in the same process. The engine
// frees its systems after the scene, so every scene object has been destroyed by then. It also
// tells the object pool about objects the scene frees, so no free list keeps a dangling
// pointer.
class GameStaticsReset final : public engine::EngineSystem {
 public:
  static constexpr engine::SystemSlot kSlot = engine::SystemSlot::GameStatics;

  ~GameStaticsReset() override;

  // Makes the system on the current engine if there is one that is still running.
  static void Ensure();

  void ObjectDestroyed(engine::GameObject& object) override;
};

}  // namespace game
