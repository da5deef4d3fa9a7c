#pragma once

#include <cstdint>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/math/Math.h"

namespace engine {

class Camera;
class CameraBrain;
class GameObject;
class VirtualCamera;

// Runs the cameras once a frame, after the components' LateUpdate: first every enabled
// virtual camera computes its shot, then every enabled brain picks, blends and shakes.
//
// Every camera component is known to the system from its construction to its destruction, so
// that a destroyed follow or look-at target can be dropped from every virtual camera (also
// from disabled ones) and a destroyed virtual camera from every brain; nothing here ever
// reaches an object that has been freed.
class CameraSystem : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Cameras;

  void LateStep() override;
  void ObjectDestroyed(GameObject& object) override;

  // Shakes every brain: an offset along `impulse` (world units at its peak) that oscillates at
  // `frequency` Hz and dies away over `duration` seconds of game time.
  void AddImpulse(const Vec3& impulse, float duration, float frequency);
  // The summed offset of the shakes that are still live (zero once all have died away).
  Vec3 ImpulseOffset() const;
  std::size_t liveImpulseCount() const { return impulses_.size(); }

  // Every brain cuts to its live camera at its next update, and every virtual camera is placed
  // on its targets without damping: the picture after a scene or level is rebuilt.
  void CutAll();

  // In order of creation, disabled ones included; each pointer is valid until that component
  // is destroyed (it leaves the list then).
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<VirtualCamera*>& virtualCameras() const { return virtualCameras_; }

  // ---- Called by the camera components ----
  void Register(Camera* camera);
  void Unregister(Camera* camera);
  void Register(VirtualCamera* camera);
  void Unregister(VirtualCamera* camera);
  void Register(CameraBrain* brain);
  void Unregister(CameraBrain* brain);
  // Grows each time a virtual camera is enabled or changes priority: ties of priority go to
  // the camera with the larger stamp.
  std::uint64_t NextActivationStamp() { return ++activationStamp_; }

 private:
  struct Impulse {
    Vec3 amplitude;
    float duration;
    float frequency;
    float age = 0;
  };

  std::vector<Camera*> cameras_;
  std::vector<VirtualCamera*> virtualCameras_;
  std::vector<CameraBrain*> brains_;
  std::vector<Impulse> impulses_;
  std::uint64_t activationStamp_ = 0;
};

}  // namespace engine
