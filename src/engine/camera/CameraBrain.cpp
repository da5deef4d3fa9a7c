#include "engine/camera/CameraBrain.h"

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

CameraBrain::CameraBrain() {
  if (Engine::TryCurrent()) Engine::Get<CameraSystem>().Register(this);
}

CameraBrain::~CameraBrain() {
  if (CameraSystem* system = Engine::Find<CameraSystem>()) system->Unregister(this);
}

void CameraBrain::Awake() {
  if (Engine::TryCurrent()) Engine::Get<CameraSystem>().Register(this);
}

float CameraBrain::blendProgress() const {
  if (!blending_ || blendDuration_ <= 0) return 1.0f;
  return math::Clamp01(blendElapsed_ / blendDuration_);
}

VirtualCamera* CameraBrain::PickLive() const {
  CameraSystem* system = Engine::Find<CameraSystem>();
  if (system == nullptr) return nullptr;
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : system->virtualCameras()) {
    if (!camera->isActiveAndEnabled()) continue;
    if (best == nullptr || camera->priority() > best->priority() ||
        (camera->priority() == best->priority() &&
         camera->activationStamp() > best->activationStamp())) {
      best = camera;
    }
  }
  return best;
}

void CameraBrain::UpdateBrain(float dt) {
  VirtualCamera* next = PickLive();
  if (next == nullptr) {
    // Nothing to show: keep the picture (and the camera that was live, should it come back).
    return;
  }

  if (cutNext_) {
    cutNext_ = false;
    blending_ = false;
    live_ = next;
  } else if (next != live_) {
    if (!hasPose_ || blendTime_ <= 0) {
      blending_ = false;
    } else {
      // From what is on screen: the old camera while it stays enabled, or the frozen pose of
      // an interrupted blend.
      from_ = blending_ ? nullptr : live_;
      fromPose_ = pose_;
      blending_ = true;
      blendElapsed_ = 0;
      blendDuration_ = blendTime_;
    }
    live_ = next;
  } else if (blending_) {
    blendElapsed_ += dt;
    // A frame time summed up many times falls a hair short of the blend time; that last hair
    // would cost a whole extra frame.
    if (blendElapsed_ >= blendDuration_ - 1e-4f) blending_ = false;
  }

  if (blending_) {
    if (from_ != nullptr && from_->isActiveAndEnabled()) fromPose_ = from_->State();
    pose_ = CameraPose::Lerp(fromPose_, live_->State(), EaseInOut(blendProgress()));
  } else {
    from_ = nullptr;
    pose_ = live_->State();
  }
  hasPose_ = true;
  WritePose();
}

void CameraBrain::WritePose() {
  Vec3 shake{0, 0, 0};
  if (CameraSystem* system = Engine::Find<CameraSystem>()) shake = system->ImpulseOffset();
  Transform& t = transform();
  t.SetPosition(pose_.position + shake * pose_.impulseGain);
  t.SetRotation(pose_.rotation);
  if (Camera* camera = gameObject()->GetComponent<Camera>()) {
    camera->SetFieldOfView(pose_.fieldOfView);
  }
}

void CameraBrain::DropCamera(const VirtualCamera& camera) {
  if (from_ == &camera) from_ = nullptr;  // the blend goes on from its last pose
  if (live_ == &camera) {
    // The next live camera blends in from the pose on screen.
    live_ = nullptr;
    if (blending_) {
      from_ = nullptr;
      fromPose_ = pose_;
    }
  }
}

}  // namespace engine
