#include "engine/camera/VirtualCamera.h"

#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// The share of the remaining gap that a damped value closes in `dt` seconds: with a damping of
// d seconds, 99% of a gap is closed after d seconds, whatever the frame steps in between.
float DampFraction(float dt, float damping) {
  if (damping <= 0) return 1.0f;
  if (dt <= 0) return 0.0f;
  return 1.0f - std::pow(0.01f, dt / damping);
}

float NonNegative(float v) { return v > 0 ? v : 0; }  // also turns NaN into 0

}  // namespace

VirtualCamera::VirtualCamera() {
  if (Engine::TryCurrent()) Engine::Get<CameraSystem>().Register(this);
}

VirtualCamera::~VirtualCamera() {
  if (CameraSystem* system = Engine::Find<CameraSystem>()) system->Unregister(this);
}

void VirtualCamera::Awake() {
  if (Engine::TryCurrent()) Engine::Get<CameraSystem>().Register(this);
}

void VirtualCamera::OnEnable() {
  snapNext_ = true;
  if (Engine::TryCurrent()) activationStamp_ = Engine::Get<CameraSystem>().NextActivationStamp();
}

void VirtualCamera::SetFollow(Transform* target) {
  if (target != follow_) snapNext_ = true;
  follow_ = target;
}

void VirtualCamera::SetLookAt(Transform* target) {
  if (target != lookAt_) snapNext_ = true;
  lookAt_ = target;
}

void VirtualCamera::SetPositionDamping(const Vec3& seconds) {
  positionDamping_ = {NonNegative(seconds.x), NonNegative(seconds.y), NonNegative(seconds.z)};
}

void VirtualCamera::SetRotationDamping(float seconds) { rotationDamping_ = NonNegative(seconds); }

void VirtualCamera::SetPriority(int priority) {
  if (priority == priority_) return;
  priority_ = priority;
  if (Engine::TryCurrent()) activationStamp_ = Engine::Get<CameraSystem>().NextActivationStamp();
}

void VirtualCamera::SetFieldOfView(float degrees) {
  if (!(degrees > 0 && degrees < 180)) {
    Log::Warning("VirtualCamera: field of view " + std::to_string(degrees) +
                 " is outside (0, 180) degrees; keeping " + std::to_string(fieldOfView_));
    return;
  }
  fieldOfView_ = degrees;
}

CameraPose VirtualCamera::State() const {
  const Transform& t = transform();
  return CameraPose{t.position(), t.rotation(), fieldOfView_, impulseGain_};
}

void VirtualCamera::UpdateShot(float dt) {
  // Position first: the aim is taken from where the camera now stands.
  Transform& t = transform();
  const bool snap = snapNext_;
  snapNext_ = false;

  Vec3 position = t.position();
  if (follow_ != nullptr) {
    const Vec3 desired = Floored(follow_->position()) + followOffset_;
    if (snap) {
      position = desired;
    } else {
      for (int axis = 0; axis < 3; ++axis) {
        position[axis] +=
            (desired[axis] - position[axis]) * DampFraction(dt, positionDamping_[axis]);
      }
    }
    t.SetPosition(position);
  }

  if (lookAt_ != nullptr) {
    const Vec3 toTarget = Floored(lookAt_->position()) + lookAtOffset_ - position;
    // A target on top of the camera gives no direction: keep the current aim.
    if (glm::dot(toTarget, toTarget) > 1e-10f) {
      const Quat desired = math::LookRotation(toTarget, math::kUp);
      const float share = snap ? 1.0f : DampFraction(dt, rotationDamping_);
      t.SetRotation(glm::normalize(glm::slerp(t.rotation(), desired, share)));
    }
  }
}

Vec3 VirtualCamera::Floored(Vec3 point) const {
  if (point.y < targetFloor_) point.y = targetFloor_;
  return point;
}

void VirtualCamera::DropTarget(const Transform& target) {
  if (follow_ == &target) follow_ = nullptr;
  if (lookAt_ == &target) lookAt_ = nullptr;
}

}  // namespace engine
