/*
 * Paints the background by turning each pixel into a view ray and blending three gradient colours
 * by the ray's height. Init must succeed before Draw, because it builds the program and stores the
 * uniform locations Draw writes through. Draw leaves depth writes on, and the depth test and
 * blending off, for whatever runs next.
 */
#include "platform/gl/SkyPass.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "platform/gl/FrameView.h"

namespace platform {

namespace {

// The blend follows the sine of the elevation, not the angle: a ray 30 degrees up has e = 0.5,
// halfway from horizon to top.
constexpr const char* kFragment = R"(
in vec2 vNdc;
uniform mat3 uRotation;
uniform vec2 uTanHalf;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
layout(location = 0) out vec4 oColor;
void main() {
  vec3 dir = normalize(uRotation * vec3(vNdc.x * uTanHalf.x, vNdc.y * uTanHalf.y, 1.0));
  float e = clamp(dir.y, -1.0, 1.0);
  vec3 c = e >= 0.0 ? mix(uHorizon, uTop, e) : mix(uHorizon, uBottom, -e);
  oColor = vec4(c, 1.0);
}
)";

}  // namespace

bool SkyPass::Init(std::string& error) {
  if (!program_.Build("sky", FullScreenTriangle::kVertexSource, kFragment, error)) {
    return false;
  }
  // Same order as the fields of u_; all are GLint, so a swap would still compile.
  u_ = {program_.Uniform("uRotation"), program_.Uniform("uTanHalf"), program_.Uniform("uTop"),
        program_.Uniform("uHorizon"), program_.Uniform("uBottom")};
  triangle_.Init();
  return true;
}

bool SkyPass::Draw(const FrameView& view) {
  const engine::Material* sky = engine::RenderSettings::skybox();
  if (sky == nullptr || !view.hasCamera) return false;
  const engine::SkyGradient& gradient = sky->skyGradient();
  program_.Use();
  GlProgram::Set(u_.rotation, view.cameraRotation);
  GlProgram::Set(u_.tanHalf, engine::Vec2{view.tanHalfFov * view.aspect, view.tanHalfFov});
  GlProgram::Set(u_.top, Rgb(gradient.top));
  GlProgram::Set(u_.horizon, Rgb(gradient.horizon));
  GlProgram::Set(u_.bottom, Rgb(gradient.bottom));
  // At the far plane (depth 1, where the depth buffer is cleared to): it shows only where
  // nothing was drawn, and costs nothing where the scene covers it.
  glEnable(GL_DEPTH_TEST);
  // With GL_LESS, a fragment at depth 1 would fail against the cleared value.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  triangle_.Draw();
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  return true;
}

}  // namespace platform
