#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/EngineSystem.h"
#include "engine/app/PointerEvent.h"
#include "engine/app/SystemOrder.h"
#include "engine/core/Assert.h"
#include "engine/math/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

struct EngineOptions {
  ApplicationInfo app;
  std::string dataPath = ".";
  // Where the preferences live; nullptr keeps them in memory.
  std::unique_ptr<PrefsBackend> prefsBackend;
  // Seed of the global random generator; without one it is seeded from the clock.
  std::optional<std::uint32_t> seed;
  // Seconds since start by the platform's clock; without one, real time is the sum of the
  // frame times (headless runs are then the same every time).
  std::function<double()> realClock;
};

// Owns the scene, the clock, the preferences store, the resources and every engine system,
// and runs one frame at a time. One engine exists at a time; destroying it tears the scene
// down (OnDisable/OnDestroy) and saves the preferences. A second engine starts fresh by
// construction: the state behind the engine's static calls is this object's.
//
// The engine's state and where it lives:
//   Time::            time_        the clock
//   Application::, Screen::  app_  identity, data folder, switches, pause, quit, screen size
//   Random::          random_      the global generator, seeded by EngineOptions::seed
//   Resources::       resources_   templates and assets by path
//   Prefs::           prefs_       the preferences store
//   Scene::Current()  scene_       the engine's scene (made first, so it is the current one)
//   systems           systems_     registered up front (Register); SystemOrder.h orders them
// The engine's process-wide statics:
//   Engine::current_               the engine that exists now (set and cleared here)
//   Time, Application, Random and Resources each keep one state for code that runs with no
//   engine at all (a free-standing test of a component); no engine ever reads it.
//   Scene's current scene          a free-standing scene when no engine made one first;
//                                  each scene clears it when it goes (engine/scene/Scene.cpp)
//   Log's sinks                    process-wide on purpose: the run's log file and a test's
//                                  capture are attached before an engine starts and outlive
//                                  it; whoever adds a sink removes it (engine/core/Log.cpp)
//   the lifetime table            the slots behind Lifetime and Expiry; never cleared, on
//                                  purpose: generations only grow, so a guard from an earlier
//                                  engine stays expired (engine/core/Expiry.cpp)
//   two change counters           the hierarchy version (engine/scene/Transform.cpp) and the
//                                  UI's epoch (engine/ui/RectTransform.cpp); never cleared, on
//                                  purpose: they only grow, so a remembered answer from an
//                                  earlier engine never looks current
// The game's statics have their own owner: game/core/GameStaticsReset.h.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that exists now; Current asserts there is one.
  static Engine& Current();
  static Engine* TryCurrent() { return current_; }

  // One frame of `dt` real seconds, in this order (the systems' turns within steps 2, 3, 6
  // and 7 are the rows of engine/app/SystemOrder.h):
  //   1. the clock advances (input handlers read this frame's deltaTime);
  //   2. platform events: pause notices, then the systems' turn (the scripted player, pointer
  //      events to the UI first, then touch, then the back key);
  //   3. the devices (sound, haptics) by the frame's real time, then fixed steps of the rigid
  //      bodies;
  //   4. Start of new components, then Update of every enabled component of active objects;
  //   5. routines whose game-time wait has elapsed;
  //   6. tweens;
  //   7. LateUpdate, then the systems' late step (the cameras first);
  //   8. render (when the platform set a render hook and the draw gate lets it);
  //   9. end-of-frame routines;
  //  10. deferred destroys.
  void Frame(float dt);

  // Platform events, applied at the start of the next frame in the order they came.
  void PostPause(bool paused);
  void PostPointer(const PointerEvent& event);
  const std::vector<PointerEvent>& pendingPointers() const { return pointers_; }
  // A press of the back key (Esc, a phone's back button); the BackKey system hands it on.
  void PostBack() { ++backPresses_; }
  int pendingBackPresses() const { return backPresses_; }

  // Tears the scene down and saves the preferences (application quit). Idempotent.
  void Shutdown();
  bool isShutDown() const { return shutDown_; }

  Scene& scene() { return *scene_; }
  PrefsStore& prefs() { return *prefs_; }

  // ---- Systems (engine/app/SystemOrder.h says which exist and in what order they run) ----
  // A system is registered once, before anything reaches it: the engine's own systems by
  // engine::RegisterEngineSystems (engine/systems/EngineSystems.h), those of the higher layers
  // by the composition that runs the game (app::RegisterSystems, src/app/GameSetup.h). Its
  // turns come from its slot's place in the rows of SystemOrder.h, never from when it was
  // registered; one registered during a step takes its turn from the next frame on.
  //
  // Makes T on this engine and returns it (valid until the engine goes away). A second
  // registration of the same T is a wiring mistake and asserts. A system that overrides a
  // step whose row does not list its slot does not compile.
  template <typename T>
  T& Register();
  // The one way to a system. Static, as one engine exists at a time: engine.Get<T>() is the
  // same call.
  // The current engine's system T; asserts that an engine exists and that T was registered.
  // Valid until the engine goes away.
  template <typename T>
  static T& Get() {
    EngineSystem* found = Current().FindSystem(typeid(T));
    GH_ASSERT(found != nullptr, MissingSystem(typeid(T)));
    return static_cast<T&>(*found);
  }
  // The current engine's system T if it was registered; nullptr otherwise or without an
  // engine. Never makes one.
  template <typename T>
  static T* Find() {
    Engine* engine = TryCurrent();
    return engine ? static_cast<T*>(engine->FindSystem(typeid(T))) : nullptr;
  }

  void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
  // Asked before each render: while it says no, nothing is drawn and the platform keeps the
  // last finished picture on the screen, for a scene between two states that no player
  // should see (one level torn down, the next not built yet). Without one, every frame is
  // drawn.
  void SetDrawGate(std::function<bool()> gate) { drawGate_ = std::move(gate); }

  // Called after each numbered step of the frame (1 to 10); for tests of the frame order.
  void SetStepProbe(std::function<void(int)> probe) { stepProbe_ = std::move(probe); }

 private:
  // The static calls that read and change the engine's state reach it here.
  friend class Application;
  friend class Time;
  friend class Random;
  friend class Resources;
  friend class Prefs;

  EngineSystem* FindSystem(std::type_index type) const {
    auto it = systemIndex_.find(type);
    return it == systemIndex_.end() ? nullptr : it->second;
  }
  // The message of Get's assertion, naming the system that was never registered.
  static const char* MissingSystem(const std::type_info& type);
  void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system, SystemSlot slot);
  template <typename F>
  void ForEachSystem(FrameStep step, const char* name, F&& call);
  void Step(int n) {
    if (stepProbe_) stepProbe_(n);
  }

  static inline Engine* current_ = nullptr;

  EngineOptions options_;
  // ---- The state behind the engine's static calls, fresh for every engine ----
  TimeState time_;                     // Time::
  ApplicationState app_;               // Application::, Screen::
  Rng random_;                         // Random::
  ResourceRegistry resources_;         // Resources::
  std::unique_ptr<PrefsStore> prefs_;  // Prefs::
  std::unique_ptr<Scene> scene_;
  struct Turn {
    EngineSystem* system;
    int rank;  // its slot's place in the step's row
  };
  std::vector<std::unique_ptr<EngineSystem>> systems_;  // in creation order
  // For each FrameStep, the systems it calls, by rank, then creation.
  std::vector<Turn> turns_[static_cast<int>(FrameStep::Count)];
  std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
  std::vector<bool> pauses_;
  std::vector<PointerEvent> pointers_;
  int backPresses_ = 0;
  std::function<void()> renderHook_;
  std::function<bool()> drawGate_;
  std::function<void(int)> stepProbe_;
  double summedRealtime_ = 0;
  bool shutDown_ = false;
};

// A system that overrides a step must have its slot in that step's row: otherwise its turn
// would silently never come.
template <typename T>
T& Engine::Register() {
  static_assert(std::is_base_of_v<EngineSystem, T>, "a system derives from EngineSystem");
  constexpr SystemSlot slot = T::kSlot;
  using system_order::Rank;
  static_assert(std::is_same_v<decltype(&T::PlatformEvents), void (EngineSystem::*)()> ||
                    Rank(FrameStep::PlatformEvents, slot) >= 0,
                "its slot is missing from the PlatformEvents row of SystemOrder.h");
  static_assert(std::is_same_v<decltype(&T::DeviceStep), void (EngineSystem::*)()> ||
                    Rank(FrameStep::Devices, slot) >= 0,
                "its slot is missing from the Devices row of SystemOrder.h");
  static_assert(std::is_same_v<decltype(&T::FixedStep), void (EngineSystem::*)(float)> ||
                    Rank(FrameStep::FixedStep, slot) >= 0,
                "its slot is missing from the FixedStep row of SystemOrder.h");
  static_assert(std::is_same_v<decltype(&T::AnimationStep), void (EngineSystem::*)()> ||
                    Rank(FrameStep::AnimationStep, slot) >= 0,
                "its slot is missing from the AnimationStep row of SystemOrder.h");
  static_assert(std::is_same_v<decltype(&T::LateStep), void (EngineSystem::*)()> ||
                    Rank(FrameStep::LateStep, slot) >= 0,
                "its slot is missing from the LateStep row of SystemOrder.h");
  static_assert(
      std::is_same_v<decltype(&T::ObjectDestroyed), void (EngineSystem::*)(GameObject&)> ||
          Rank(FrameStep::ObjectDestroyed, slot) >= 0,
      "its slot is missing from the ObjectDestroyed row of SystemOrder.h");
  GH_ASSERT(FindSystem(typeid(T)) == nullptr, "a system is registered once");
  auto owned = std::make_unique<T>();
  T& ref = *owned;
  AddSystem(std::type_index(typeid(T)), std::move(owned), slot);
  return ref;
}

}  // namespace engine
