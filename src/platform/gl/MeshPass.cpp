/*
 * Draws the scene's mesh renderers in two halves of a frame, with one shader program for each mix
 * of lighting and texturing. DrawOpaque walks the registry, drops what cannot be seen, splits the
 * rest into an opaque and a transparent list and draws the first; DrawTransparent later draws the
 * second, so it must follow in the same frame with the same view. Both go through Begin, DrawOne
 * for each item, and End, and DrawOne gets its program from Use. The pass number and the current
 * program, shared by these methods, keep Use from repeating binds and uniforms. Init must succeed
 * before drawing, and again after Abandon.
 */
#include "platform/gl/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/Transform.h"
#include "platform/gl/FrameView.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlTextureCache.h"

namespace platform {

namespace {

// The fog's share is worked out per vertex (it changes linearly enough across a triangle).
// Lighting is Blinn-Phong: glossiness 0 is matte (no highlight), 1 a small, bright one. A
// broad highlight (glossiness under kPerPixelGloss) is lit per vertex, a tight one per pixel,
// where a vertex would miss it. Built in variants (lighting: none, per vertex, per pixel; with
// and without TEXTURED): a software rasteriser runs both sides of a branch, so what a
// material does not need is left out of its program instead.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec2 uFogRange;
#ifdef VERTEX_LIT
uniform float uGloss;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
out vec3 vLight;
out vec3 vHighlight;
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vFog;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  float d = distance(uCameraPosition, vWorld);
  vFog = uFog == 1
             ? clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0)
             : 0.0;
#ifdef VERTEX_LIT
  vec3 n = normalize(vNormal);
  vec3 toLight = -uLightDirection;
  float diffuse = max(dot(n, toLight), 0.0);
  vec3 halfway = normalize(toLight + normalize(uCameraPosition - vWorld));
  float shininess = mix(4.0, 128.0, uGloss);
  float highlight = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), shininess) * uGloss : 0.0;
  vLight = uAmbient + uLightColor * diffuse;
  vHighlight = uLightColor * highlight;
#endif
  gl_Position = uViewProjection * world;
}
)";

// Both normals and directions are normalised here per pixel, since interpolating between vertices
// shortens them. Fog is mixed in last, so it also covers highlights and sheen, but it leaves alpha
// alone. The rim raises alpha: at gloss 1 and a surface seen edge-on, rim is 1, so a base alpha of
// 0.3 becomes 0.3 + 0.7 * 0.8 = 0.86.
constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vFog;
#ifdef VERTEX_LIT
in vec3 vLight;
in vec3 vHighlight;
#endif
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uGloss;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
layout(location = 0) out vec4 oColor;
void main() {
#ifdef TEXTURED
  vec4 base = uColor * texture(uTexture, vUv);
#else
  vec4 base = uColor;
#endif
  vec3 rgb = base.rgb;
#ifdef VERTEX_LIT
  rgb = base.rgb * vLight + vHighlight;
#endif
#ifdef PIXEL_LIT
  vec3 n = normalize(vNormal);
  vec3 toLight = -uLightDirection;
  float diffuse = max(dot(n, toLight), 0.0);
  vec3 toEye = normalize(uCameraPosition - vWorld);
  vec3 halfway = normalize(toLight + toEye);
  float shininess = mix(4.0, 128.0, uGloss);
  float highlight = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), shininess) * uGloss : 0.0;
  // A clear coat: the reflection of a bright sky up ahead of the course (the way every shot
  // looks), which a glossy surface facing up shows whatever the sun does, and a bright, more
  // opaque rim where the surface turns away (glass shows its outline).
  vec3 sky = normalize(normalize(vec3(0.0, 1.2, 1.0)) + toEye);
  float sheen = pow(max(dot(n, sky), 0.0), 24.0) * uGloss * 0.9;
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * uGloss;
  rgb = base.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * highlight +
        vec3(sheen + rim * 0.45);
  float alpha = mix(base.a, 1.0, rim * 0.8);
#else
  float alpha = base.a;
#endif
  oColor = vec4(mix(rgb, uFogColor, vFog), alpha);
}
)";

// Wholly beyond the fog's far end, a renderer would show in the fog's colour alone, which is
// close to the sky's at the horizon: it is left out like one outside the view.
bool WhollyInTheFog(const FrameView& view, const engine::Bounds& bounds) {
  // An empty or reversed fog range culls nothing. The distance is taken to the point of the box
  // nearest the camera: with the fog ending at 100, a box reaching from 90 to 110 straight ahead
  // is kept, and a camera inside the box gives 0.
  if (!view.fog || !(view.fogEnd > view.fogStart)) return false;
  const engine::Vec3 nearest = glm::clamp(view.cameraPosition, bounds.min(), bounds.max());
  return glm::distance(nearest, view.cameraPosition) > view.fogEnd;
}

}  // namespace

// Fills the variants in the order light * 2 + textured, so lit per pixel with a texture is 2 * 2 +
// 1 = 5. Use computes the same index from Lighting, so these arrays must keep the order of that
// enum's values. The first program that fails to build ends the loop, with the later ones unbuilt.
bool MeshPass::Init(std::string& error) {
  static constexpr const char* kLightDefines[] = {"", "#define VERTEX_LIT 1\n",
                                                  "#define PIXEL_LIT 1\n"};
  static constexpr const char* kLightNames[] = {" unlit", " lit per vertex", " lit per pixel"};
  for (int light = 0; light < 3; ++light) {
    for (int textured = 0; textured < 2; ++textured) {
      Variant& v = variants_[static_cast<std::size_t>(light * 2 + textured)];
      const std::string defines =
          std::string(kLightDefines[light]) + (textured ? "#define TEXTURED 1\n" : "");
      const std::string name =
          std::string("mesh") + kLightNames[light] + (textured ? " textured" : "");
      if (!v.program.Build(name, defines + kVertex, defines + kFragment, error)) return false;
      const GlProgram& p = v.program;
      // Filled by position: the order here must match the order of the fields in Uniforms.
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

// Clearing each variant's pass number marks its shared uniforms as unsent, because a rebuilt
// program starts without them.
void MeshPass::Abandon() {
  for (Variant& v : variants_) {
    v.program.Abandon();
    v.pass = 0;
  }
  current_ = nullptr;
}

MeshPass::Counts MeshPass::DrawOpaque(const FrameView& view, GlMeshCache& meshes,
                                      GlTextureCache& textures) {
  Counts counts;
  // Cleared before the early return below, so that DrawTransparent never meets renderer pointers
  // left from an earlier frame.
  opaque_.clear();
  transparent_.clear();
  const engine::RenderRegistry* registry = engine::Engine::Find<engine::RenderRegistry>();
  if (registry == nullptr || !view.hasCamera) return counts;

  for (const engine::MeshRenderer* renderer : registry->meshRenderers()) {
    if (!renderer->isVisible()) continue;
    const engine::Material* material = renderer->sharedMaterial().get();
    // Skipped without counting as culled; the sky is drawn by its own pass between the two halves.
    if (material != nullptr && material->kind() == engine::MaterialKind::Sky) continue;
    const engine::Bounds bounds = renderer->bounds();
    if (!view.frustum.MaySee(bounds) || WhollyInTheFog(view, bounds)) {
      ++counts.culled;
      continue;
    }
    // Distance goes to the centre of the bounds, so the order is approximate for large or
    // overlapping objects. The drawn colour's alpha alone picks the list: 0.99 is blended, 1.0 is
    // not, and the texture's alpha is not consulted.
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
  // Farthest first, so nearer surfaces blend over what is behind them. The stable sort keeps
  // registry order at equal distances.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Item& a, const Item& b) { return a.distance > b.distance; });
  Begin();
  glEnable(GL_BLEND);
  // Alpha has its own factors so that a target alpha of 1 stays 1: a source of 0.5 gives 0.5 + 1 *
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Depth is still tested, so opaque meshes hide these, but not written, so transparent surfaces
  // do not cut each other out.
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

// A new pass number makes Use send the shared uniforms again, as the view may have changed. The
// current program is forgotten because other passes bind their own in between.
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
  // Unbound because the index buffer binding belongs to the vertex array: a later bind would
  // otherwise change the last mesh's.
  glBindVertexArray(0);
  current_ = nullptr;
}

const MeshPass::Uniforms& MeshPass::Use(const FrameView& view, Lighting lighting, bool textured) {
  Variant& v =
      variants_[static_cast<std::size_t>(static_cast<int>(lighting) * 2 + (textured ? 1 : 0))];
  if (&v == current_) return v.u;
  current_ = &v;
  v.program.Use();
  // What every mesh of a pass shares goes to each program once per pass.
  if (v.pass != pass_) {
    v.pass = pass_;
    GlProgram::Set(v.u.viewProjection, view.viewProjection);
    // Texture unit 0, the one Begin makes active.
    GlProgram::Set(v.u.texture, 0);
    GlProgram::Set(v.u.ambient, view.ambient);
    GlProgram::Set(v.u.lightDirection, view.lightDirection);
    // Without a light, black removes the diffuse and highlight terms and leaves the ambient one.
    GlProgram::Set(v.u.lightColor, view.hasLight ? view.lightColor : engine::Vec3{0, 0, 0});
    GlProgram::Set(v.u.cameraPosition, view.cameraPosition);
    GlProgram::Set(v.u.fog, view.fog ? 1 : 0);
    GlProgram::Set(v.u.fogColor, view.fogColor);
    GlProgram::Set(v.u.fogRange, engine::Vec2{view.fogStart, view.fogEnd});
  }
  return v.u;
}

// Returns false when nothing was drawn, which keeps the renderer out of the drawn counts.
bool MeshPass::DrawOne(const FrameView& view, const engine::MeshRenderer& renderer,
                       GlMeshCache& meshes, GlTextureCache& textures) {
  const engine::Mat4& model = renderer.transform().localToWorldMatrix();
  const glm::mat3 linear(model);
  const float determinant = glm::determinant(linear);
  // Written as a negation so that NaN is refused too. A uniform scale of 0.001 gives 1e-9 and
  // passes; 0.00001 gives 1e-15 and is skipped, before the inverse below would divide by almost
  // nothing.
  if (!(std::abs(determinant) > 1e-12f)) return false;  // scaled flat to nothing

  const GlMeshCache::Entry* entry = meshes.Prepare(renderer, view.frame);
  if (entry == nullptr) return false;

  const engine::Material* material = renderer.sharedMaterial().get();
  const engine::Texture2D* texture = material ? material->texture() : nullptr;
  static const engine::Material kDefaultMaterial;
  const engine::Material& look = material ? *material : kDefaultMaterial;
  Lighting lighting = Lighting::None;
  if (look.kind() == engine::MaterialKind::Lit) {
    lighting = look.glossiness() < kPerPixelGloss ? Lighting::PerVertex : Lighting::PerPixel;
  }
  // Must come before the uniforms below, which are set on the program in use.
  const Uniforms& u = Use(view, lighting, texture != nullptr);
  if (texture != nullptr) glBindTexture(GL_TEXTURE_2D, textures.Prepare(*texture, view.frame));

  GlProgram::Set(u.model, model);
  // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2 halves
  // the normal's x. Lengths change, so the shaders normalise.
  GlProgram::Set(u.normalMatrix, glm::transpose(glm::inverse(linear)));
  GlProgram::Set(u.color, renderer.drawnColor().ToVec4());
  GlProgram::Set(u.gloss, look.glossiness());

  // The camera's view is a mirror (see Camera), so faces that turn counter-clockwise towards
  // the viewer reach the screen clockwise; an object mirrored by a negative scale flips that
  // once more.
  glFrontFace(determinant > 0 ? GL_CW : GL_CCW);
  glBindVertexArray(entry->vao);
  glDrawElements(GL_TRIANGLES, entry->indexCount, GL_UNSIGNED_INT, nullptr);
  return true;
}

}  // namespace platform
