#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/desktop/BillboardPass.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/FrameImage.h"
#include "platform/desktop/GlMeshCache.h"
#include "platform/desktop/GlRenderTarget.h"
#include "platform/desktop/GlTextureCache.h"
#include "platform/desktop/MeshPass.h"
#include "platform/desktop/QuadBatch.h"
#include "platform/desktop/SkyPass.h"
#include "platform/desktop/UiPass.h"
#include "platform/desktop/WorldTextPass.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace platform {

// What the last frame cost: draws and uploads.
struct RenderStats {
  bool skyDrawn = false;
  int meshesDrawn = 0;
  int meshUploads = 0;     // meshes, or deformed geometry, sent to the GPU
  int textureUploads = 0;  // textures sent to the GPU (new or changed versions)
  int worldQuads = 0;      // sprites, particles and label glyphs
  int uiQuads = 0;         // UI images and text glyphs
};

// Draws the current engine's scene with OpenGL 3.3 core (shaders that GLSL ES 3.00 also
// takes), in this order:
//   1. clear to the main camera's background colour (black without a camera);
//   2. the sky gradient;
//   3. mesh renderers, opaque then transparent (see MeshPass);
//   4. sprites and particles, then world text labels;
//   5. the UI canvases on top.
// Everything goes into an off-screen target that Present copies to the window and ReadFrame
// reads back. Needs a current GL context for its whole life; one renderer per context.
class GlRenderer {
 public:
  struct Options {
    FontAtlas::Paths fonts{};
  };

  // Builds the shaders and the font atlas in the current GL context; nullptr, with the
  // reason in `error` (a font file's path, a shader's compile log), when it cannot.
  static std::unique_ptr<GlRenderer> Create(const Options& options, std::string& error);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // One frame of `width` x `height` pixels (the drawable); nothing for a size of zero.
  void Render(int width, int height);
  // Copies the last frame to the window's back buffer, scaled to its size in pixels.
  void Present(int windowWidth, int windowHeight) const;
  // The last frame drawn (rows bottom first); empty before the first.
  void ReadFrame(FrameImage& out) const { target_.Read(out); }

  const RenderStats& lastFrame() const { return stats_; }
  std::uint64_t framesRendered() const { return frame_; }
  const GlMeshCache& meshCache() const { return meshes_; }
  const GlTextureCache& textureCache() const { return textures_; }
  const FontAtlas& font() const { return font_; }

  // Drops what the caches keep of the object's renderers and textures; called by the
  // engine, through a small system, before the object is freed.
  void ForgetObject(const engine::GameObject& object);

 private:
  GlRenderer() = default;
  bool Init(const Options& options, std::string& error);
  void FollowEngine();

  GlRenderTarget target_;
  GlMeshCache meshes_;
  GlTextureCache textures_;
  FontAtlas font_;
  QuadBatch batch_;
  SkyPass sky_;
  MeshPass meshPass_;
  BillboardPass billboards_;
  WorldTextPass labels_;
  UiPass ui_;
  RenderStats stats_;
  std::uint64_t frame_ = 0;
  engine::Engine* engine_ = nullptr;  // whose objects the caches know
};

}  // namespace platform
