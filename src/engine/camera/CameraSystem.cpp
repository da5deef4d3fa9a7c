#include "engine/camera/CameraSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/UniqueList.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The shape of one shake over its life u = age / duration in [0, 1]: full size at the start,
// easing down to nothing at the end so that the picture settles without a jump.
float Envelope(float u) {
  const float left = 1.0f - math::Clamp01(u);
  return left * left;
}

}  // namespace

void CameraSystem::LateStep() {
  // Shots first, then the brains that show them; shakes age before they are read, so one
  // fired during this frame's Update already moves this frame's picture.
  const float dt = Time::deltaTime();
  for (Impulse& impulse : impulses_) impulse.age += dt;
  // A shake is over at its duration; frame times summed up fall a hair short of it.
  std::erase_if(impulses_, [](const Impulse& i) { return i.age >= i.duration - 1e-4f; });

  for (std::size_t i = 0; i < virtualCameras_.size(); ++i) {
    VirtualCamera* camera = virtualCameras_[i];
    if (camera->isActiveAndEnabled()) camera->UpdateShot(dt);
  }
  for (std::size_t i = 0; i < brains_.size(); ++i) {
    CameraBrain* brain = brains_[i];
    if (brain->isActiveAndEnabled()) brain->UpdateBrain(dt);
  }
}

void CameraSystem::ObjectDestroyed(GameObject& object) {
  // The object's own camera components unregister in their destructors, just after this;
  // here only the references other components hold to the object's transform go.
  const Transform& transform = object.transform();
  for (VirtualCamera* camera : virtualCameras_) camera->DropTarget(transform);
}

void CameraSystem::AddImpulse(const Vec3& impulse, float duration, float frequency) {
  if (!(duration > 0) || !(frequency > 0)) return;
  if (impulses_.capacity() == 0) impulses_.reserve(8);
  impulses_.push_back(Impulse{impulse, duration, frequency});
}

Vec3 CameraSystem::ImpulseOffset() const {
  Vec3 sum{0, 0, 0};
  for (const Impulse& impulse : impulses_) {
    const float phase = 2.0f * math::kPi * impulse.frequency * impulse.age;
    sum += impulse.amplitude * (Envelope(impulse.age / impulse.duration) * std::sin(phase));
  }
  return sum;
}

void CameraSystem::CutAll() {
  for (VirtualCamera* camera : virtualCameras_) camera->Snap();
  for (CameraBrain* brain : brains_) brain->Cut();
}

void CameraSystem::Register(Camera* camera) { AddUnique(cameras_, camera); }
void CameraSystem::Unregister(Camera* camera) { std::erase(cameras_, camera); }

void CameraSystem::Register(VirtualCamera* camera) { AddUnique(virtualCameras_, camera); }

void CameraSystem::Unregister(VirtualCamera* camera) {
  std::erase(virtualCameras_, camera);
  for (CameraBrain* brain : brains_) brain->DropCamera(*camera);
}

void CameraSystem::Register(CameraBrain* brain) { AddUnique(brains_, brain); }
void CameraSystem::Unregister(CameraBrain* brain) { std::erase(brains_, brain); }

}  // namespace engine
