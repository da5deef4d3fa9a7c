#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "platform/gl/GlProgram.h"

namespace engine {
class MeshRenderer;
}

namespace platform {

class GlMeshCache;
class GlTextureCache;
struct FrameView;

// Draws the registry's mesh renderers with the main camera. Lit materials take the light's
// diffuse share plus the ambient colour, and a highlight whose size and strength follow the
// material's glossiness (lit per vertex below kPerPixelGloss, where the highlight is broad,
// per pixel from there on); unlit ones show their colour as it is. Both are multiplied by the
// material's texture and fade into the fog colour between the fog distances. Renderers whose
// bounds lie wholly outside the camera's view, or wholly beyond the fog's far end, are
// skipped.
//
// In two calls, with whatever must go between them (the sky): DrawOpaque draws the renderers
// whose colour is opaque, nearest first, writing depth, and keeps the others aside;
// DrawTransparent then blends those over the frame from the farthest to the nearest, without
// writing depth.
class MeshPass {
 public:
  static constexpr float kPerPixelGloss = 0.5f;

  struct Counts {
    int drawn = 0;
    int culled = 0;  // outside the view
  };

  bool Init(std::string& error);
  // Forgets the programs of a context that is gone, for Init to make them again.
  void Abandon();

  Counts DrawOpaque(const FrameView& view, GlMeshCache& meshes, GlTextureCache& textures);
  // Returns how many were drawn.
  int DrawTransparent(const FrameView& view, GlMeshCache& meshes, GlTextureCache& textures);

 private:
  struct Item {
    const engine::MeshRenderer* renderer;
    float distance;  // from the camera to the centre of its bounds, world units
  };

  struct Uniforms {
    GLint model, normalMatrix, viewProjection, color, texture, gloss, ambient;
    GLint lightDirection, lightColor, cameraPosition, fog, fogColor, fogRange;
  };
  enum class Lighting { None = 0, PerVertex = 1, PerPixel = 2 };
  // One program of the mesh shader: by its lighting, textured or not.
  struct Variant {
    GlProgram program;
    Uniforms u{};
    std::uint64_t pass = 0;  // the pass whose shared uniforms it holds
  };

  // The state every mesh of a pass shares.
  void Begin();
  void End();
  // Makes the variant current (its shared uniforms set once per pass); valid while the pass
  // lasts.
  const Uniforms& Use(const FrameView& view, Lighting lighting, bool textured);
  bool DrawOne(const FrameView& view, const engine::MeshRenderer& renderer, GlMeshCache& meshes,
               GlTextureCache& textures);

  std::array<Variant, 6> variants_;  // by lighting * 2 + textured
  const Variant* current_ = nullptr;
  std::uint64_t pass_ = 0;
  std::vector<Item> opaque_;  // both reused from frame to frame
  std::vector<Item> transparent_;
};

}  // namespace platform
