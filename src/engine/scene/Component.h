#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Expiry.h"
#include "engine/time/Routine.h"

namespace engine {

class GameObject;
class Transform;
namespace detail {
class PassList;
}

// Base of everything that lives on a scene object. The engine calls, for a component on an
// active object:
//   Awake       once, when the object first becomes active in a scene;
//   OnEnable    each time the component becomes enabled on an active object;
//   Start       once, at the beginning of the first frame in which it is enabled;
//   Update      once a frame, in scene order (roots in creation order, depth first);
//   LateUpdate  once a frame, after the tweens;
//   OnDisable   when it stops being enabled or its object leaves the active hierarchy;
//   OnDestroy   once, when its object is destroyed (only if Awake ran);
//   OnApplicationPause(true/false) when the application goes to the background and back.
// An exception thrown by one of these is written to the log and ends that call only.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, and its object active in the hierarchy of a scene.
  bool isActiveAndEnabled() const;

  // Starts a routine hosted by this component: it runs at once up to its first wait and is
  // stopped when this component is disabled or destroyed, or once `guard` has expired.
  void StartRoutine(Routine routine, Expiry guard = {});
  void StopAllRoutines();

  // The readable class name of the concrete component ("game::MainMenu").
  std::string TypeName() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class detail::PassList;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledSignalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  // Whether the class has an Update or LateUpdate of its own (AddComponent tells; until then
  // it is taken to have both), and whether the scene's pass lists hold it now.
  bool hasUpdate_ = true;
  bool hasLateUpdate_ = true;
  bool inUpdates_ = false;
  bool inLateUpdates_ = false;
  std::uint64_t lastUpdateFrame_ = ~0ull;
  std::uint64_t lastLateUpdateFrame_ = ~0ull;
};

namespace detail {
// Whether T overrides Update (LateUpdate): the member that &T::Update names belongs to a class
// other than Component. An override that cannot be named from here (a private one) counts.
template <typename T>
constexpr bool HasOwnUpdate() {
  if constexpr (requires { &T::Update; }) {
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  } else {
    return true;
  }
}
template <typename T>
constexpr bool HasOwnLateUpdate() {
  if constexpr (requires { &T::LateUpdate; }) {
    return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  } else {
    return true;
  }
}
}  // namespace detail

}  // namespace engine
