/*
 * Gathers the camera, light, ambient and fog values of one frame into a plain struct, so that
 * passes given the same view draw from the same values. Without a camera, hasCamera is not set and
 * the camera fields keep their defaults, while light and fog are still filled in.
 */
#include "platform/gl/FrameView.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Transform.h"

namespace platform {

FrameView FrameView::Build(const engine::Camera* camera, int width, int height,
                           std::uint64_t frame) {
  FrameView v;
  v.width = width;
  v.height = height;
  v.frame = frame;
  if (camera != nullptr) {
    v.hasCamera = true;
    v.view = camera->viewMatrix();
    v.projection = camera->projectionMatrix();
    // Applied right to left: world to camera space first, then the projection.
    v.viewProjection = v.projection * v.view;
    v.frustum = ViewFrustum(v.viewProjection);
    const engine::Transform& t = camera->transform();
    v.cameraPosition = t.position();
    // The matrix conversion expects a unit quaternion; its columns are then the camera's axes in
    // the world.
    v.cameraRotation = glm::mat3_cast(glm::normalize(t.rotation()));
    v.cameraRight = v.cameraRotation[0];
    v.cameraUp = v.cameraRotation[1];
    v.cameraForward = v.cameraRotation[2];
    // Half the angle, in radians: 60 degrees give tan(30°), about 0.577.
    v.tanHalfFov = std::tan(camera->fieldOfView() * 0.5f * engine::math::kDegToRad);
    v.aspect = camera->aspect();
  }
  if (const engine::RenderRegistry* registry = engine::Engine::Find<engine::RenderRegistry>()) {
    for (const engine::Light* light : registry->lights()) {
      if (!light->isActiveAndEnabled()) continue;
      v.hasLight = true;
      v.lightDirection = light->direction();
      v.lightColor = Rgb(light->color()) * light->intensity();
      // The first active light in the registry's order is used and later ones are ignored.
      break;
    }
  }
  v.ambient = Rgb(engine::RenderSettings::ambientLight());
  v.fog = engine::RenderSettings::fog();
  v.fogColor = Rgb(engine::RenderSettings::fogColor());
  v.fogStart = engine::RenderSettings::fogStartDistance();
  v.fogEnd = engine::RenderSettings::fogEndDistance();
  return v;
}

}  // namespace platform
