#pragma once

#include "engine/app/EngineSystem.h"

namespace game {

// The one owner of the game's process-wide state: when the engine goes away it clears every
// static below, so that the game can be started again in the same process. The engine frees
// its systems after the scene, so every scene object has been destroyed by then. It also tells
// the object pool about objects the scene frees, so no free list keeps a dangling pointer.
//
// Cleared here, when the engine goes away:
//   ServiceLocator's registry      (game/core/ServiceLocator.cpp, function-local)
//   MiniBus's listener lists       (game/core/MiniBus.cpp, function-local)
//   ObjectPool's instance          (game/core/ObjectPool.cpp, function-local)
//   SceneRoot::object_, gameData_  (game/core/SceneRoot.h)
//   the ad mediation stand-in's switches: ads disabled, headless, fill seed
//                                  (sdk/mediation/MediationAgent.cpp)
// Cleared here too, through the line each one hands over with ClearsAtReset when it is set
// (core sits below their layers and does not include them); their components also clear
// them in OnDestroy, which the scene's teardown runs first:
//   Main::instance                 (game/session/Main.h)
//   MenuManager::instance          (game/menus/MenuManager.h)
//   MaterialManager::instance      (game/views/MaterialManager.h)
//   ZelBusinessManager::_instance  (game/business/ZelBusinessManager.h)
// (the list of those lines, GameStaticsReset.cpp, is emptied with them)
// Not cleared: set by the application around a whole run, before the engine starts and after
// it has gone (they outlive engines), and put back by whoever set them:
//   Trace::sink_                   (game/core/Trace.h)
//   Dbg::isLoggable                (game/core/Dbg.h)
//   PooledObject::_lock            (game/core/PooledObject.h: a mutex, no state)
// The engine's own state (time, application, random, resources, preferences) is the Engine's
// (engine/app/Engine.h), fresh for every engine.
class GameStaticsReset final : public engine::EngineSystem {
 public:
  static constexpr engine::SystemSlot kSlot = engine::SystemSlot::GameStatics;

  ~GameStaticsReset() override;

  // Asserts that the current engine, if one is still running, has this system (registered
  // with the game's systems, game/core/GameSystems.h): the static about to be set would
  // otherwise outlive that engine.
  static void Ensure();

  // `clear` is called when the engine goes away: an Instance pointer of a higher layer hands
  // over the line that clears it when it is set. Handing the same line over again keeps one.
  static void ClearsAtReset(void (*clear)());

  void ObjectDestroyed(engine::GameObject& object) override;
};

}  // namespace game
