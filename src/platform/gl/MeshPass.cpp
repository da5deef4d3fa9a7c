#include "platform/gl/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/Transform.h"
#include "platform/gl/FrameView.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlTextureCache.h"

namespace platform {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// Blinn-Phong: glossiness 0 is matte (no highlight), 1 a small, bright one. Built in variants
// (with and without LIT and TEXTURED): a software rasteriser runs both sides of a branch, so
// what a material does not need is left out of its program instead.
constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uGloss;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
layout(location = 0) out vec4 oColor;
void main() {
#ifdef TEXTURED
  vec4 base = uColor * texture(uTexture, vUv);
#else
  vec4 base = uColor;
#endif
  vec3 rgb = base.rgb;
#ifdef LIT
  vec3 n = normalize(vNormal);
  vec3 toLight = -uLightDirection;
  float diffuse = max(dot(n, toLight), 0.0);
  vec3 toEye = normalize(uCameraPosition - vWorld);
  vec3 halfway = normalize(toLight + toEye);
  float shininess = mix(4.0, 128.0, uGloss);
  float highlight = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), shininess) * uGloss : 0.0;
  rgb = base.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * highlight;
#endif
  if (uFog == 1) {
    float d = distance(uCameraPosition, vWorld);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor, f);
  }
  oColor = vec4(rgb, base.a);
}
)";

}  // namespace

bool MeshPass::Init(std::string& error) {
  for (int lit = 0; lit < 2; ++lit) {
    for (int textured = 0; textured < 2; ++textured) {
      Variant& v = variants_[lit * 2 + textured];
      const std::string defines =
          std::string(lit ? "#define LIT 1\n" : "") + (textured ? "#define TEXTURED 1\n" : "");
      const std::string name =
          std::string("mesh") + (lit ? " lit" : " unlit") + (textured ? " textured" : "");
      if (!v.program.Build(name, kVertex, defines + kFragment, error)) return false;
      const GlProgram& p = v.program;
      v.u = {p.Uniform("uModel"),
             p.Uniform("uNormalMatrix"),
             p.Uniform("uViewProjection"),
             p.Uniform("uColor"),
             p.Uniform("uTexture"),
             p.Uniform("uGloss"),
             p.Uniform("uAmbient"),
             p.Uniform("uLightDirection"),
             p.Uniform("uLightColor"),
             p.Uniform("uCameraPosition"),
             p.Uniform("uFog"),
             p.Uniform("uFogColor"),
             p.Uniform("uFogRange")};
    }
  }
  return true;
}

MeshPass::Counts MeshPass::DrawOpaque(const FrameView& view, GlMeshCache& meshes,
                                      GlTextureCache& textures) {
  Counts counts;
  opaque_.clear();
  transparent_.clear();
  const engine::RenderRegistry* registry = engine::RenderRegistry::Existing();
  if (registry == nullptr || !view.hasCamera) return counts;

  for (const engine::MeshRenderer* renderer : registry->meshRenderers()) {
    if (!renderer->isVisible()) continue;
    const engine::Material* material = renderer->sharedMaterial().get();
    if (material != nullptr && material->kind() == engine::MaterialKind::Sky) continue;
    const engine::Bounds bounds = renderer->bounds();
    if (!view.frustum.MaySee(bounds)) {
      ++counts.culled;
      continue;
    }
    const Item item{renderer, glm::distance(view.cameraPosition, bounds.center)};
    (renderer->drawnColor().a < 1.0f ? transparent_ : opaque_).push_back(item);
  }
  // Nearest first: what lies behind fails the depth test before it is shaded, which is most
  // of a frame's cost on a software rasteriser.
  std::sort(opaque_.begin(), opaque_.end(),
            [](const Item& a, const Item& b) { return a.distance < b.distance; });

  Begin();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const Item& item : opaque_) {
    if (DrawOne(view, *item.renderer, meshes, textures)) ++counts.drawn;
  }
  End();
  return counts;
}

int MeshPass::DrawTransparent(const FrameView& view, GlMeshCache& meshes,
                              GlTextureCache& textures) {
  if (transparent_.empty()) return 0;
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Item& a, const Item& b) { return a.distance > b.distance; });
  Begin();
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  int drawn = 0;
  for (const Item& item : transparent_) {
    if (DrawOne(view, *item.renderer, meshes, textures)) ++drawn;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  End();
  transparent_.clear();
  return drawn;
}

void MeshPass::Begin() {
  ++pass_;
  current_ = nullptr;
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
}

void MeshPass::End() {
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  current_ = nullptr;
}

const MeshPass::Uniforms& MeshPass::Use(const FrameView& view, bool lit, bool textured) {
  Variant& v = variants_[(lit ? 2 : 0) + (textured ? 1 : 0)];
  if (&v == current_) return v.u;
  current_ = &v;
  v.program.Use();
  // What every mesh of a pass shares goes to each program once per pass.
  if (v.pass != pass_) {
    v.pass = pass_;
    GlProgram::Set(v.u.viewProjection, view.viewProjection);
    GlProgram::Set(v.u.texture, 0);
    GlProgram::Set(v.u.ambient, view.ambient);
    GlProgram::Set(v.u.lightDirection, view.lightDirection);
    GlProgram::Set(v.u.lightColor, view.hasLight ? view.lightColor : engine::Vec3{0, 0, 0});
    GlProgram::Set(v.u.cameraPosition, view.cameraPosition);
    GlProgram::Set(v.u.fog, view.fog ? 1 : 0);
    GlProgram::Set(v.u.fogColor, view.fogColor);
    GlProgram::Set(v.u.fogRange, engine::Vec2{view.fogStart, view.fogEnd});
  }
  return v.u;
}

bool MeshPass::DrawOne(const FrameView& view, const engine::MeshRenderer& renderer,
                       GlMeshCache& meshes, GlTextureCache& textures) {
  const engine::Mat4& model = renderer.transform().localToWorldMatrix();
  const glm::mat3 linear(model);
  const float determinant = glm::determinant(linear);
  if (!(std::abs(determinant) > 1e-12f)) return false;  // scaled flat to nothing

  const GlMeshCache::Entry* entry = meshes.Prepare(renderer, view.frame);
  if (entry == nullptr) return false;

  const engine::Material* material = renderer.sharedMaterial().get();
  const engine::Texture2D* texture = material ? material->texture() : nullptr;
  const bool lit = material == nullptr || material->kind() == engine::MaterialKind::Lit;
  const Uniforms& u = Use(view, lit, texture != nullptr);
  if (texture != nullptr) glBindTexture(GL_TEXTURE_2D, textures.Prepare(*texture, view.frame));

  GlProgram::Set(u.model, model);
  GlProgram::Set(u.normalMatrix, glm::transpose(glm::inverse(linear)));
  GlProgram::Set(u.color, renderer.drawnColor().ToVec4());
  static const engine::Material kDefaultMaterial;
  GlProgram::Set(u.gloss, (material ? material : &kDefaultMaterial)->glossiness());

  // The camera's view is a mirror (see Camera), so faces that turn counter-clockwise towards
  // the viewer reach the screen clockwise; an object mirrored by a negative scale flips that
  // once more.
  glFrontFace(determinant > 0 ? GL_CW : GL_CCW);
  glBindVertexArray(entry->vao);
  glDrawElements(GL_TRIANGLES, entry->indexCount, GL_UNSIGNED_INT, nullptr);
  return true;
}

}  // namespace platform
