#pragma once

namespace engine {

class GameObject;

// A part of the engine that takes its turn at fixed steps of every frame (tweens, physics,
// cameras, UI events, touch input). Systems are made on first use through Engine::System<T>()
// and live until the engine goes away, after the scene.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  // Systems with a lower order run first within a step (the UI sees a pointer before touch).
  virtual int order() const { return 0; }

  // Step 2: after the pause notices; the platform's pointer events and back key presses are
  // pending.
  virtual void PlatformEvents() {}
  // Step 3: `dt` is the frame's game time; physics runs its own fixed sub-steps.
  virtual void FixedStep(float /*dt*/) {}
  // Step 6: after the routines.
  virtual void AnimationStep() {}
  // Step 7: after the components' LateUpdate.
  virtual void LateStep() {}
  // An object is about to be freed: drop every reference to it and to its components.
  virtual void ObjectDestroyed(GameObject& /*object*/) {}
};

}  // namespace engine
