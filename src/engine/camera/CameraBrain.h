#pragma once

#include "engine/camera/CameraPose.h"
#include "engine/scene/Component.h"

namespace engine {

class VirtualCamera;

// Sits on the main camera's object and drives it from the virtual cameras. Once a frame,
// after the virtual cameras have moved (the camera system calls it after LateUpdate), in this
// order:
//   1. the live camera is the enabled virtual camera with the highest priority (ties: the one
//      enabled or re-prioritised last);
//   2. when the live camera changed, a blend starts from the shot on screen, over blendTime
//      seconds of game time with an ease-in-out (the frame of the change still shows the old
//      shot, so nothing jumps); the very first live camera is a cut;
//   3. the pose (blended, or the live camera's) is written to this object's transform and its
//      Camera's field of view, plus the offset of the camera shakes still under way.
// While the old camera of a blend is still enabled, the blend follows it as it moves. A blend
// interrupted by another change starts from the pose the interrupted blend had reached.
// With no enabled virtual camera at all, the transform is left where it was.
class CameraBrain : public Component {
 public:
  CameraBrain();
  ~CameraBrain() override;

  // Seconds of game time a change of live camera takes; 0 cuts. Negative counts as 0.
  float blendTime() const { return blendTime_; }
  void SetBlendTime(float seconds) { blendTime_ = seconds < 0 ? 0 : seconds; }

  // The camera shown (or blended to); nullptr before the first one. Valid until that camera
  // is destroyed: the brain drops it then.
  VirtualCamera* activeVirtualCamera() const { return live_; }
  bool isBlending() const { return blending_; }
  // How far the current blend is, 0 to 1 before easing; 1 when not blending.
  float blendProgress() const;
  // The pose shown last frame, without the shake.
  const CameraPose& pose() const { return pose_; }

  // The next update shows its live camera at once, without blending from the shot on screen
  // (a new level: what was shown belongs to the level before).
  void Cut() { cutNext_ = true; }

  // Picks, blends and writes the pose; `dt` in seconds of game time. The camera system calls it.
  void UpdateBrain(float dt);
  // Forgets a virtual camera that is going away (the camera system calls it).
  void DropCamera(const VirtualCamera& camera);

  void Awake() override;

 private:
  VirtualCamera* PickLive() const;
  void WritePose();

  float blendTime_ = 1.2f;
  VirtualCamera* live_ = nullptr;
  // The shot the blend comes from: a camera that is followed while it stays enabled, else
  // the frozen pose it had (or the pose an interrupted blend had reached).
  VirtualCamera* from_ = nullptr;
  CameraPose fromPose_;
  bool blending_ = false;
  float blendElapsed_ = 0;
  float blendDuration_ = 0;
  CameraPose pose_;
  bool hasPose_ = false;
  bool cutNext_ = false;
};

}  // namespace engine
