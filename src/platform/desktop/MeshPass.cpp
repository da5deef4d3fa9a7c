/*
 * Turns the registry's visible mesh renderers into GL draw calls with one shader program. Init
 * builds that program and looks up its uniforms, so it has to succeed before the first Draw. Draw
 * sets what a whole frame shares, draws opaque meshes as it meets them and puts the others aside
 * for sorting; DrawOne adds what differs from mesh to mesh and relies on the program, texture unit
 * and blend state Draw left. GPU buffers and textures come from the caches passed in.
 */
#include "platform/desktop/MeshPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/Transform.h"
#include "platform/desktop/FrameView.h"
#include "platform/desktop/GlMeshCache.h"
#include "platform/desktop/GlTextureCache.h"

namespace platform {

namespace {

// Position and normal go on in world space, where the fragment shader lights and fogs. The normal
// may leave here at any length; it is normalised per fragment.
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

// Blinn-Phong: glossiness 0 is matte (no highlight), 1 a small, bright one.
constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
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
  vec4 base = uColor * texture(uTexture, vUv);
  vec3 rgb = base.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 halfway = normalize(toLight + toEye);
    float shininess = mix(4.0, 128.0, uGloss);
    float highlight = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), shininess) * uGloss : 0.0;
    rgb = base.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * highlight;
  }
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
  if (!program_.Build("mesh", kVertex, kFragment, error)) return false;
  // Filled by position: this order must match the fields of u_ in the header, or values silently
  // go to the wrong uniforms.
  u_ = {program_.Uniform("uModel"),          program_.Uniform("uNormalMatrix"),
        program_.Uniform("uViewProjection"), program_.Uniform("uColor"),
        program_.Uniform("uTexture"),        program_.Uniform("uLit"),
        program_.Uniform("uGloss"),          program_.Uniform("uAmbient"),
        program_.Uniform("uLightDirection"), program_.Uniform("uLightColor"),
        program_.Uniform("uCameraPosition"), program_.Uniform("uFog"),
        program_.Uniform("uFogColor"),       program_.Uniform("uFogRange")};
  return true;
}

int MeshPass::Draw(const FrameView& view, GlMeshCache& meshes, GlTextureCache& textures) {
  const engine::RenderRegistry* registry = engine::RenderRegistry::Existing();
  if (registry == nullptr || !view.hasCamera) return 0;

  // Order matters: the per-frame uniforms are set once, then opaque meshes fill the depth
  // buffer, then the transparent ones blend over them from the farthest to the nearest.
  program_.Use();
  GlProgram::Set(u_.viewProjection, view.viewProjection);
  GlProgram::Set(u_.texture, 0);
  GlProgram::Set(u_.ambient, view.ambient);
  // The shader uses this direction without normalising it, so it has to arrive at unit length.
  GlProgram::Set(u_.lightDirection, view.lightDirection);
  // Without a light, black removes both diffuse and highlight, leaving lit meshes their ambient
  // share.
  GlProgram::Set(u_.lightColor, view.hasLight ? view.lightColor : engine::Vec3{0, 0, 0});
  GlProgram::Set(u_.cameraPosition, view.cameraPosition);
  GlProgram::Set(u_.fog, view.fog ? 1 : 0);
  GlProgram::Set(u_.fogColor, view.fogColor);
  // With a range of 10 to 30, a point 15 away is a quarter fog: (15 - 10) / 20.
  GlProgram::Set(u_.fogRange, engine::Vec2{view.fogStart, view.fogEnd});
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  int drawn = 0;
  transparent_.clear();
  for (const engine::MeshRenderer* renderer : registry->meshRenderers()) {
    if (!renderer->isVisible()) continue;
    const engine::Material* material = renderer->sharedMaterial().get();
    if (material != nullptr && material->kind() == engine::MaterialKind::Sky) continue;
    // Only the drawn colour's alpha decides; a texture's own alpha does not move a mesh to the
    // blended group.
    if (renderer->drawnColor().a < 1.0f) {
      transparent_.push_back(
          {renderer, glm::distance(view.cameraPosition, renderer->bounds().center)});
      continue;
    }
    if (DrawOne(view, *renderer, meshes, textures)) ++drawn;
  }

  if (!transparent_.empty()) {
    // Stable, so meshes at equal distances keep the registry's order.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test stays on, so opaque meshes in front still hide these.
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent_) {
      if (DrawOne(view, *item.renderer, meshes, textures)) ++drawn;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  return drawn;
}

bool MeshPass::DrawOne(const FrameView& view, const engine::MeshRenderer& renderer,
                       GlMeshCache& meshes, GlTextureCache& textures) {
  const engine::Mat4& model = renderer.transform().localToWorldMatrix();
  const glm::mat3 linear(model);
  const float determinant = glm::determinant(linear);
  // Written as a negation so that a NaN determinant is refused too; past here the matrix can be
  // inverted.
  if (!(std::abs(determinant) > 1e-12f)) return false;  // scaled flat to nothing

  const GlMeshCache::Entry* entry = meshes.Prepare(renderer, view.frame);
  if (entry == nullptr) return false;

  const engine::Material* material = renderer.sharedMaterial().get();
  const engine::Texture2D* texture = material ? material->texture() : nullptr;
  // The shader samples for every mesh, so one without a texture must not inherit the previous
  // mesh's binding.
  glBindTexture(GL_TEXTURE_2D, texture ? textures.Prepare(*texture, view.frame) : textures.White());

  GlProgram::Set(u_.model, model);
  // Keeps normals perpendicular under uneven scale: with x doubled, normal (1, 1, 0) becomes (0.5,
  // 1, 0), still square to the surface direction (2, -1, 0).
  GlProgram::Set(u_.normalMatrix, glm::transpose(glm::inverse(linear)));
  GlProgram::Set(u_.color, renderer.drawnColor().ToVec4());
  const bool lit = material == nullptr || material->kind() == engine::MaterialKind::Lit;
  GlProgram::Set(u_.lit, lit ? 1 : 0);
  static const engine::Material kDefaultMaterial;
  // A glossiness of 0.5 gives the shader an exponent of 66 and a highlight at half strength.
  GlProgram::Set(u_.gloss, (material ? material : &kDefaultMaterial)->glossiness());

  // The camera's view is a mirror (see Camera), so faces that turn counter-clockwise towards
  // the viewer reach the screen clockwise; an object mirrored by a negative scale flips that
  // once more.
  glFrontFace(determinant > 0 ? GL_CW : GL_CCW);
  glBindVertexArray(entry->vao);
  glDrawElements(GL_TRIANGLES, entry->indexCount, GL_UNSIGNED_INT, nullptr);
  return true;
}

}  // namespace platform
