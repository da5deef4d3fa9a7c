#include "platform/gl/GlRenderer.h"

#include "engine/app/Engine.h"
#include "engine/app/EngineSystem.h"
#include "engine/camera/Camera.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "platform/gl/FrameView.h"

namespace platform {

namespace {

// GPU copies not drawn for this many frames are freed (checked every kEvictEvery frames).
constexpr std::uint64_t kUnusedFrames = 600;
constexpr std::uint64_t kEvictEvery = 120;

// Hears of every object the engine frees, so the mesh cache never mistakes a new renderer at
// a recycled address for the one that was there before, and paint layers' GPU copies go with
// their objects.
class RenderCacheJanitor final : public engine::EngineSystem {
 public:
  static constexpr engine::SystemSlot kSlot = engine::SystemSlot::RendererCache;
  GlRenderer* renderer = nullptr;
  void ObjectDestroyed(engine::GameObject& object) override {
    if (renderer != nullptr) renderer->ForgetObject(object);
  }
};

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(const Options& options, std::string& error) {
  std::unique_ptr<GlRenderer> renderer(new GlRenderer());
  if (!renderer->Init(options, error)) return nullptr;
  return renderer;
}

bool GlRenderer::Init(const Options& options, std::string& error) {
  offscreen_ = options.offscreen;
  smoothEdges_ = options.smoothEdges && !options.offscreen;
  multisamples_ = options.multisamples;
  if (options.bakedFonts) {
    FontAtlas::BakedAtlas baked = options.bakedFonts(error);
    if (!baked) return false;
    font_.Load(std::move(baked));
  } else if (!font_.Load(options.fonts, error)) {
    return false;
  }
  return batch_.Init(error) && sky_.Init(error) && meshPass_.Init(error) &&
         (!smoothEdges_ || smoothing_.Init(error));
}

GlRenderer::~GlRenderer() {
  if (engine::Engine* engine = engine::Engine::TryCurrent(); engine == engine_ && engine) {
    if (auto* janitor = engine::Engine::Find<RenderCacheJanitor>();
        janitor && janitor->renderer == this) {
      janitor->renderer = nullptr;
    }
  }
}

void GlRenderer::FollowEngine() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (engine != engine_) {
    // A new engine: nothing that the caches know by address exists any more.
    textures_.Clear();
    meshes_.Clear();
    engine_ = engine;
  }
  // The cache's system exists only with a window, so it is registered here, the first time a
  // renderer draws for this engine, and not with the run's other systems (app/GameSetup.h).
  if (engine != nullptr) {
    auto* janitor = engine::Engine::Find<RenderCacheJanitor>();
    if (janitor == nullptr) janitor = &engine->Register<RenderCacheJanitor>();
    janitor->renderer = this;
  }
}

void GlRenderer::Render(int width, int height) {
  if (offscreen_ || smoothEdges_) {
    if (!target_.Bind(width, height, smoothEdges_ ? 0 : multisamples_)) return;
  } else {
    if (width <= 0 || height <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
  }
  width_ = width;
  height_ = height;
  FollowEngine();
  ++frame_;
  stats_ = RenderStats{};
  meshes_.ResetUploads();
  textures_.ResetUploads();

  const engine::Camera* camera = engine::Camera::main();
  const FrameView view = FrameView::Build(camera, width, height, frame_);
  const engine::Color clear = camera ? camera->backgroundColor() : engine::Color::Black();
  glDepthMask(GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const MeshPass::Counts opaque = meshPass_.DrawOpaque(view, meshes_, textures_);
  stats_.skyDrawn = sky_.Draw(view);
  stats_.meshesDrawn = opaque.drawn + meshPass_.DrawTransparent(view, meshes_, textures_);
  stats_.meshesCulled = opaque.culled;
  stats_.worldQuads = billboards_.Draw(view, font_, batch_);
  stats_.worldQuads += labels_.Draw(view, font_, batch_);
  if (smoothEdges_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    smoothing_.Draw(target_.frameTexture(), target_.width(), target_.height());
  }
  stats_.uiQuads = ui_.Draw(width, height, font_, batch_);

  stats_.meshUploads = meshes_.uploads();
  stats_.textureUploads = textures_.uploads();
  if (frame_ % kEvictEvery == 0) {
    meshes_.EvictUnused(frame_, kUnusedFrames);
    textures_.EvictUnused(frame_, kUnusedFrames);
  }
  if (offscreen_) target_.Resolve();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderer::Restore(std::string& error) {
  target_.Abandon();
  meshes_.Abandon();
  textures_.Abandon();
  batch_.Abandon();
  sky_.Abandon();
  smoothing_.Abandon();
  meshPass_.Abandon();
  font_.Restore();
  return batch_.Init(error) && sky_.Init(error) && meshPass_.Init(error) &&
         (!smoothEdges_ || smoothing_.Init(error));
}

void GlRenderer::Present(int windowWidth, int windowHeight) const {
  if (offscreen_) target_.BlitToWindow(windowWidth, windowHeight);
}

void GlRenderer::ReadFrame(FrameImage& out) const {
  if (offscreen_) {
    target_.Read(out);
    return;
  }
  out.width = width_;
  out.height = height_;
  out.rgba.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
  if (frame_ == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Rows come bottom first, which is the order FrameImage keeps.
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  // What was shown is opaque, whatever the window's alpha channel was left holding.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
}

void GlRenderer::ForgetObject(const engine::GameObject& object) {
  // Components straight from the list: those of an object being freed count as destroyed.
  // A paint layer owns its texture, which is alive until the component goes; a material's
  // texture may be someone else's (and already gone), so it is left to eviction.
  for (const auto& component : object.components()) {
    if (const auto* renderer = dynamic_cast<const engine::MeshRenderer*>(component.get())) {
      meshes_.Forget(*renderer);
    } else if (const auto* paint = dynamic_cast<const engine::PaintableTexture*>(component.get())) {
      textures_.Forget(paint->texture().id());
    }
  }
}

}  // namespace platform
