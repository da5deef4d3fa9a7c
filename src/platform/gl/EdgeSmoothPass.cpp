#include "platform/gl/EdgeSmoothPass.h"

namespace platform {

namespace {

// The pixel and its four neighbours (nearest texels, clamped at the frame's border) tell how
// brightness runs across it. Where it hardly changes the pixel is copied. On an edge, the
// pixel is blended with the neighbour across it (on the side of the edge that differs
// more): the more the pixel stands out from the mean of its neighbours, as at each stair of
// a slanted edge, the more, up to half.
constexpr const char* kFragment = R"(
in vec2 vUv;
uniform sampler2D uFrame;
uniform vec2 uTexel;
layout(location = 0) out vec4 oColor;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
void main() {
  vec3 c = texture(uFrame, vUv).rgb;
  vec3 n = texture(uFrame, vUv + vec2(0.0, uTexel.y)).rgb;
  vec3 s = texture(uFrame, vUv - vec2(0.0, uTexel.y)).rgb;
  vec3 e = texture(uFrame, vUv + vec2(uTexel.x, 0.0)).rgb;
  vec3 w = texture(uFrame, vUv - vec2(uTexel.x, 0.0)).rgb;
  float lc = dot(c, kLuma);
  float ln = dot(n, kLuma);
  float ls = dot(s, kLuma);
  float le = dot(e, kLuma);
  float lw = dot(w, kLuma);
  float lo = min(lc, min(min(ln, ls), min(le, lw)));
  float hi = max(lc, max(max(ln, ls), max(le, lw)));
  float contrast = hi - lo;
  // An edge that runs across (left to right) bends brightness up and down, and the other way.
  bool acrossRows = abs(ln + ls - 2.0 * lc) >= abs(le + lw - 2.0 * lc);
  vec3 a = acrossRows ? n : e;
  vec3 b = acrossRows ? s : w;
  float la = acrossRows ? ln : le;
  float lb = acrossRows ? ls : lw;
  vec3 other = abs(la - lc) >= abs(lb - lc) ? a : b;
  float standsOut = clamp(abs((ln + ls + le + lw) * 0.25 - lc) / max(contrast, 1e-4), 0.0, 1.0);
  float amount = contrast < max(0.03, hi * 0.0625) ? 0.0 : 0.5 * smoothstep(0.0, 0.75, standsOut);
  oColor = vec4(mix(c, other, amount), 1.0);
}
)";

}  // namespace

bool EdgeSmoothPass::Init(std::string& error) {
  if (!program_.Build("edge smoothing", FullScreenTriangle::kVertexSource, kFragment, error)) {
    return false;
  }
  u_ = {program_.Uniform("uFrame"), program_.Uniform("uTexel")};
  program_.Use();
  GlProgram::Set(u_.frame, 0);  // the frame is always on texture unit 0
  triangle_.Init();
  return true;
}

void EdgeSmoothPass::Draw(GLuint frame, int width, int height) {
  program_.Use();
  GlProgram::Set(u_.texel,
                 engine::Vec2{1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)});
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, frame);
  triangle_.Draw();
}

}  // namespace platform
