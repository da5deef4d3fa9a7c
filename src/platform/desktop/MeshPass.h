#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "platform/desktop/GlProgram.h"

namespace engine {
class MeshRenderer;
}

namespace platform {

class GlMeshCache;
class GlTextureCache;
struct FrameView;

// Draws the registry's mesh renderers with the main camera. Lit materials take the light's
// diffuse share plus the ambient colour, and a highlight whose size and strength follow the
// material's glossiness; unlit ones show their colour as it is. Both are multiplied by the
// material's texture and fade into the fog colour between the fog distances. Opaque
// renderers come first; those whose colour has alpha below 1 follow, back to front, blended
// and without writing depth.
class MeshPass {
 public:
  bool Init(std::string& error);

  // Returns how many meshes were drawn.
  int Draw(const FrameView& view, GlMeshCache& meshes, GlTextureCache& textures);

 private:
  struct Item {
    const engine::MeshRenderer* renderer;
    float distance;  // from the camera to the centre of its bounds, world units
  };

  bool DrawOne(const FrameView& view, const engine::MeshRenderer& renderer, GlMeshCache& meshes,
               GlTextureCache& textures);

  GlProgram program_;
  struct {
    GLint model, normalMatrix, viewProjection, color, texture, lit, gloss, ambient;
    GLint lightDirection, lightColor, cameraPosition, fog, fogColor, fogRange;
  } u_{};
  std::vector<Item> transparent_;  // reused from frame to frame
};

}  // namespace platform
