#pragma once

#include <cstdint>

#include "engine/math/Math.h"
#include "platform/gl/ViewFrustum.h"

namespace engine {
class Camera;
}

namespace platform {

// A colour's red, green and blue, as the shaders take them.
inline engine::Vec3 Rgb(const engine::Color& c) { return {c.r, c.g, c.b}; }

// Everything the passes of one frame share: the drawable's size, the main camera's matrices
// and axes, the scene's light, ambient colour and fog. Built once at the start of a frame.
struct FrameView {
  int width = 0;  // pixels
  int height = 0;
  std::uint64_t frame = 0;

  bool hasCamera = false;
  engine::Mat4 view{1.0f};
  engine::Mat4 projection{1.0f};
  engine::Mat4 viewProjection{1.0f};
  engine::Vec3 cameraPosition{0, 0, 0};
  glm::mat3 cameraRotation{1.0f};  // the camera's right, up and forward as columns
  engine::Vec3 cameraRight{1, 0, 0};
  engine::Vec3 cameraUp{0, 1, 0};
  engine::Vec3 cameraForward{0, 0, 1};
  float tanHalfFov = 0.577f;  // of the vertical field of view
  float aspect = 1;
  ViewFrustum frustum;  // of the camera; everything without one

  // The first directional light; without one the scene is lit by the ambient colour alone.
  bool hasLight = false;
  engine::Vec3 lightDirection{0, -1, 0};  // the way the light travels
  engine::Vec3 lightColor{0, 0, 0};       // colour times intensity
  engine::Vec3 ambient{0.4f, 0.4f, 0.45f};

  bool fog = false;
  engine::Vec3 fogColor{0.5f, 0.5f, 0.5f};
  float fogStart = 0;  // world units from the camera
  float fogEnd = 300;

  // Reads the camera, the light list and the render settings of the current engine.
  static FrameView Build(const engine::Camera* camera, int width, int height, std::uint64_t frame);
};

}  // namespace platform
