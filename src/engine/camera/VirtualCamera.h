#pragma once

#include <cstdint>
#include <limits>

#include "engine/camera/CameraPose.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;

// One shot of the game (start, game, win): a camera position and aim that the brain shows
// while this camera has the highest priority. It draws nothing itself. Once a frame, after the
// components' LateUpdate, it works out where it wants to be and writes that to its own
// transform:
//   position  the follow target's world position + followOffset (a world-space offset),
//             approached with positionDamping; without a follow target, its own position;
//   rotation  facing the look-at target's world position + lookAtOffset (a world-space offset,
//             to frame what lies ahead of or below the target), approached with
//             rotationDamping; without a look-at target, its own rotation.
// With a target floor, both targets are taken no lower than that height: a shot that follows
// a falling target stops at the floor and watches it fall away below (instead of sinking
// with it into whatever lies underneath).
// A damping of d seconds closes 99% of a sudden gap in d seconds whatever the frame rate;
// 0 places the camera at once. The first update after the camera is enabled, after a new
// target is set, or after Snap(), places it at once as well.
//
// Targets are plain pointers: when a target's object is destroyed the camera drops it and
// keeps its last pose.
class VirtualCamera : public Component {
 public:
  VirtualCamera();
  ~VirtualCamera() override;

  Transform* follow() const { return follow_; }
  void SetFollow(Transform* target);
  Transform* lookAt() const { return lookAt_; }
  void SetLookAt(Transform* target);

  // World units from the follow target to the camera.
  const Vec3& followOffset() const { return followOffset_; }
  void SetFollowOffset(const Vec3& offset) { followOffset_ = offset; }

  // World units from the look-at target to the point the camera faces.
  const Vec3& lookAtOffset() const { return lookAtOffset_; }
  void SetLookAtOffset(const Vec3& offset) { lookAtOffset_ = offset; }

  // Seconds per world axis (x, y, z) and for the aim; negative values count as 0.
  const Vec3& positionDamping() const { return positionDamping_; }
  void SetPositionDamping(const Vec3& seconds);
  float rotationDamping() const { return rotationDamping_; }
  void SetRotationDamping(float seconds);

  // The brain shows the enabled camera with the highest priority; among equals, the one that
  // was enabled or changed priority last. Setting the same priority again changes nothing.
  int priority() const { return priority_; }
  void SetPriority(int priority);
  std::uint64_t activationStamp() const { return activationStamp_; }

  // Vertical field of view in degrees that the brain gives the real camera for this shot, in
  // (0, 180); a value outside is refused with a log line.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);

  // The lowest world height at which the targets are taken; -infinity (the default): none.
  float targetFloor() const { return targetFloor_; }
  void SetTargetFloor(float y) { targetFloor_ = y; }

  // How strongly camera shakes move this shot: 1 fully, 0 not at all.
  float impulseGain() const { return impulseGain_; }
  void SetImpulseGain(float gain) { impulseGain_ = gain < 0 ? 0 : gain; }

  // The next update places the camera without damping (after a target jumped).
  void Snap() { snapNext_ = true; }

  // The shot as it stands: the transform's world position and rotation, and the field of view.
  CameraPose State() const;

  // Moves the camera towards its desired pose by `dt` seconds; the camera system calls it.
  void UpdateShot(float dt);
  // Forgets a target whose object is going away (the camera system calls it).
  void DropTarget(const Transform& target);

  void Awake() override;
  void OnEnable() override;

 private:
  // `point` no lower than the target floor.
  Vec3 Floored(Vec3 point) const;

  Transform* follow_ = nullptr;
  Transform* lookAt_ = nullptr;
  Vec3 followOffset_{0, 0, -10};
  Vec3 lookAtOffset_{0, 0, 0};
  Vec3 positionDamping_{0, 0, 0};
  float rotationDamping_ = 0;
  int priority_ = 10;
  float fieldOfView_ = 60;
  float impulseGain_ = 1;
  float targetFloor_ = -std::numeric_limits<float>::infinity();
  std::uint64_t activationStamp_ = 0;
  bool snapNext_ = true;
};

}  // namespace engine
