#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/gl/BillboardPass.h"
#include "platform/gl/EdgeSmoothPass.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/FrameImage.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlRenderTarget.h"
#include "platform/gl/GlTextureCache.h"
#include "platform/gl/MeshPass.h"
#include "platform/gl/QuadBatch.h"
#include "platform/gl/SkyPass.h"
#include "platform/gl/UiPass.h"
#include "platform/gl/WorldTextPass.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace platform {

// What the last frame cost: draws and uploads.
struct RenderStats {
  bool skyDrawn = false;
  int meshesDrawn = 0;
  int meshesCulled = 0;    // left out: wholly outside the camera's view
  int meshUploads = 0;     // meshes, or deformed geometry, sent to the GPU
  int textureUploads = 0;  // textures sent to the GPU (new or changed versions)
  int worldQuads = 0;      // sprites, particles and label glyphs
  int uiQuads = 0;         // UI images and text glyphs
};

// Draws the current engine's scene with OpenGL 3.3 core (shaders that GLSL ES 3.00 also
// takes), in this order:
//   1. clear to the main camera's background colour (black without a camera);
//   2. opaque mesh renderers, nearest first (see MeshPass);
//   3. the sky gradient, only where no mesh was drawn (it lies at the far plane);
//   4. transparent mesh renderers, farthest first;
//   5. sprites and particles, then world text labels;
//   6. the UI canvases on top.
// Needs a current GL context for its whole life; one renderer per context.
//
// Where a frame goes: off-screen, into a target that Present copies to the window and that
// ReadFrame reads back at any time; or straight into the window's back buffer, which the
// window system shows and then owns, so that ReadFrame works only until the frame is shown.
// On a software rasteriser the copy makes a frame about a third dearer. With smoothed edges,
// steps 1 to 5 go into an off-screen texture, which is filtered into the window's back
// buffer (EdgeSmoothPass), and the UI is drawn there on top: the frame ends in the window.
class GlRenderer {
 public:
  struct Options {
    FontAtlas::Paths fonts{};
    // The atlas of `fonts` when it is baked elsewhere (the desktop bakes it on another thread
    // while its window opens): called once by Create, nullptr with the reason in `error`.
    // Unset: Create bakes it.
    std::function<FontAtlas::BakedAtlas(std::string& error)> bakedFonts{};
    bool offscreen = true;  // false: into the window (its framebuffer needs a depth buffer)
    // Off-screen frames: samples a pixel, for smooth edges (0: none).
    int multisamples = 0;
    // Frames into the window: smooth the scene's edges with a filter on the way there, for a
    // renderer that cannot afford samples (ignored off-screen).
    bool smoothEdges = false;
  };

  // Builds the shaders and the font atlas in the current GL context; nullptr, with the
  // reason in `error` (a font file's path, a shader's compile log), when it cannot.
  static std::unique_ptr<GlRenderer> Create(const Options& options, std::string& error);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // One frame of `width` x `height` pixels (the drawable); nothing for a size of zero.
  void Render(int width, int height);
  // Off-screen: copies the last frame to the window's back buffer, scaled to its size in
  // pixels. Straight into the window: nothing to do.
  void Present(int windowWidth, int windowHeight) const;
  // The last frame drawn (rows bottom first); empty before the first. Drawn into the window,
  // only until it is shown (the buffer swap).
  void ReadFrame(FrameImage& out) const;
  bool offscreen() const { return offscreen_; }
  bool smoothsEdges() const { return smoothEdges_; }
  // Samples a pixel of the frames drawn off-screen (0: not multisampled, or not drawn yet).
  int multisamples() const { return target_.samples(); }

  const RenderStats& lastFrame() const { return stats_; }
  std::uint64_t framesRendered() const { return frame_; }
  const GlMeshCache& meshCache() const { return meshes_; }
  const GlTextureCache& textureCache() const { return textures_; }
  const FontAtlas& font() const { return font_; }

  // Drops what the caches keep of the object's renderers and paint layers; called by the
  // engine, through a small system, before the object is freed.
  void ForgetObject(const engine::GameObject& object);

  // After the GL context was lost and a new one is current (a browser gives the page's
  // canvas a fresh context when the lost one is restored): every GL object of the old one is
  // gone, so each is forgotten without being deleted and made again: the shader programs,
  // the quad and triangle buffers and the font atlas at once (from the bitmap the atlas
  // keeps), the frame buffers at the next frame, and the meshes and textures as the next
  // frames draw them, from the engine's own copies. False, with the reason in `error`, when a
  // program does not build again; the renderer must not draw then. Costs nothing until called.
  bool Restore(std::string& error);

 private:
  GlRenderer() = default;
  bool Init(const Options& options, std::string& error);
  void FollowEngine();

  bool offscreen_ = true;
  bool smoothEdges_ = false;
  int multisamples_ = 0;
  GlRenderTarget target_;  // off-screen, or the scene before its edges are smoothed
  int width_ = 0;          // of the last frame drawn, pixels
  int height_ = 0;
  GlMeshCache meshes_;
  GlTextureCache textures_;
  FontAtlas font_;
  QuadBatch batch_;
  SkyPass sky_;
  EdgeSmoothPass smoothing_;
  MeshPass meshPass_;
  BillboardPass billboards_;
  WorldTextPass labels_;
  UiPass ui_;
  RenderStats stats_;
  std::uint64_t frame_ = 0;
  engine::Engine* engine_ = nullptr;  // whose objects the caches know
};

}  // namespace platform
