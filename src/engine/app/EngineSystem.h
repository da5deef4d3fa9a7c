#pragma once

#include "engine/app/SystemOrder.h"

namespace engine {

class GameObject;

// A part of the engine that takes its turn at fixed steps of every frame (tweens, physics,
// cameras, UI events, touch input). A system is registered once with Engine::Register<T>(),
// before anything reaches it through Engine::Get<T>(), and lives until the engine goes away,
// after the scene. Each system class names its place in the
// frame with `static constexpr SystemSlot kSlot` (engine/app/SystemOrder.h); the table there
// says which steps call it and in what order.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  // Step 2: after the pause notices; the platform's pointer events and back key presses are
  // pending.
  virtual void PlatformEvents() {}
  // Step 3, first: the devices (sound, haptics) move on by the frame's real seconds.
  virtual void DeviceStep() {}
  // Step 3, then: `dt` is the frame's game time; physics runs its own fixed sub-steps.
  virtual void FixedStep(float /*dt*/) {}
  // Step 6: after the routines.
  virtual void AnimationStep() {}
  // Step 7: after the components' LateUpdate.
  virtual void LateStep() {}
  // An object is about to be freed: drop every reference to it and to its components.
  virtual void ObjectDestroyed(GameObject& /*object*/) {}
};

}  // namespace engine
