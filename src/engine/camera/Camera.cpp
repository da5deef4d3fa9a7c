#include "engine/camera/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace engine {

Camera::Camera() {
  if (Engine::TryCurrent()) Engine::Get<CameraSystem>().Register(this);
}

Camera::~Camera() {
  if (CameraSystem* system = Engine::Find<CameraSystem>()) system->Unregister(this);
}

void Camera::Awake() {
  // Made before any engine existed (a template built early): join the current one now.
  if (Engine::TryCurrent()) Engine::Get<CameraSystem>().Register(this);
}

Camera* Camera::main() {
  CameraSystem* system = Engine::Find<CameraSystem>();
  if (system == nullptr) return nullptr;
  Camera* firstEnabled = nullptr;
  for (Camera* camera : system->cameras()) {
    if (!camera->isActiveAndEnabled()) continue;
    if (camera->isMain_) return camera;
    if (firstEnabled == nullptr) firstEnabled = camera;
  }
  return firstEnabled;
}

void Camera::SetFieldOfView(float degrees) {
  if (!(degrees > 0 && degrees < 180)) {
    Log::Warning("Camera: field of view " + std::to_string(degrees) +
                 " is outside (0, 180) degrees; keeping " + std::to_string(fieldOfView_));
    return;
  }
  fieldOfView_ = degrees;
}

void Camera::SetClipPlanes(float nearDistance, float farDistance) {
  if (!(nearDistance > 0 && farDistance > nearDistance) || !std::isfinite(farDistance)) {
    Log::Warning("Camera: clip planes " + std::to_string(nearDistance) + " to " +
                 std::to_string(farDistance) + " are not 0 < near < far; keeping " +
                 std::to_string(near_) + " to " + std::to_string(far_));
    return;
  }
  near_ = nearDistance;
  far_ = farDistance;
}

float Camera::aspect() const {
  const int w = Screen::width();
  const int h = Screen::height();
  if (w <= 0 || h <= 0) return 1.0f;
  return static_cast<float>(w) / static_cast<float>(h);
}

Mat4 Camera::viewMatrix() const {
  // Inverse of the camera's rigid placement, then the camera's forward turned into −z.
  const Transform& t = transform();
  const Mat4 rotationInverse = glm::mat4_cast(glm::conjugate(glm::normalize(t.rotation())));
  const Mat4 translationInverse = glm::translate(Mat4{1.0f}, -t.position());
  const Mat4 flipZ = glm::scale(Mat4{1.0f}, Vec3{1, 1, -1});
  return flipZ * rotationInverse * translationInverse;
}

Mat4 Camera::projectionMatrix() const {
  return glm::perspective(fieldOfView_ * math::kDegToRad, aspect(), near_, far_);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec4 clip = viewProjectionMatrix() * Vec4{world, 1.0f};
  // clip.w is the distance in front of the camera; keep it away from zero so that a point in
  // the camera's own plane gives large numbers rather than infinities.
  float w = clip.w;
  if (std::abs(w) < 1e-6f) w = w < 0 ? -1e-6f : 1e-6f;
  const float x = (clip.x / w * 0.5f + 0.5f) * static_cast<float>(Screen::width());
  const float y = (clip.y / w * 0.5f + 0.5f) * static_cast<float>(Screen::height());
  return {x, y, clip.w};
}

Ray Camera::ScreenPointToRay(const Vec2& pixels) const {
  const float w = Screen::width() > 0 ? static_cast<float>(Screen::width()) : 1.0f;
  const float h = Screen::height() > 0 ? static_cast<float>(Screen::height()) : 1.0f;
  const float ndcX = pixels.x / w * 2.0f - 1.0f;
  const float ndcY = pixels.y / h * 2.0f - 1.0f;
  const float halfHeight = std::tan(fieldOfView_ * 0.5f * math::kDegToRad);
  // In the camera's frame (right, up, forward), a point one unit in front of the camera.
  const Vec3 local{ndcX * halfHeight * aspect(), ndcY * halfHeight, 1.0f};
  const Transform& t = transform();
  const Quat rotation = glm::normalize(t.rotation());
  const Vec3 throughNear = rotation * (local * near_);
  return Ray{t.position() + throughNear, glm::normalize(throughNear)};
}

}  // namespace engine
