#include "platform/desktop/GlRenderer.h"

#include "engine/app/Engine.h"
#include "engine/app/EngineSystem.h"
#include "engine/camera/Camera.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "platform/desktop/FrameView.h"

namespace platform {

namespace {

// GPU copies not drawn for this many frames are freed (checked every kEvictEvery frames).
constexpr std::uint64_t kUnusedFrames = 600;
constexpr std::uint64_t kEvictEvery = 120;

// Hears of every object the engine frees, so the renderer's caches never mistake a new
// renderer or texture at a recycled address for the one that was there before.
class RenderCacheJanitor final : public engine::EngineSystem {
 public:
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
  return font_.Load(options.fonts, error) && batch_.Init(error) && sky_.Init(error) &&
         meshPass_.Init(error);
}

GlRenderer::~GlRenderer() {
  if (engine::Engine* engine = engine::Engine::TryCurrent(); engine == engine_ && engine) {
    if (auto* janitor = engine->FindSystem<RenderCacheJanitor>();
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
  if (engine != nullptr) engine->System<RenderCacheJanitor>().renderer = this;
}

void GlRenderer::Render(int width, int height) {
  if (!target_.Bind(width, height)) return;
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

  stats_.skyDrawn = sky_.Draw(view);
  stats_.meshesDrawn = meshPass_.Draw(view, meshes_, textures_);
  stats_.worldQuads = billboards_.Draw(view, font_, batch_);
  stats_.worldQuads += labels_.Draw(view, font_, batch_);
  stats_.uiQuads = ui_.Draw(width, height, font_, batch_);

  stats_.meshUploads = meshes_.uploads();
  stats_.textureUploads = textures_.uploads();
  if (frame_ % kEvictEvery == 0) {
    meshes_.EvictUnused(frame_, kUnusedFrames);
    textures_.EvictUnused(frame_, kUnusedFrames);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Present(int windowWidth, int windowHeight) const {
  target_.BlitToWindow(windowWidth, windowHeight);
}

void GlRenderer::ForgetObject(const engine::GameObject& object) {
  // Components straight from the list: those of an object being freed count as destroyed.
  for (const auto& component : object.components()) {
    if (const auto* renderer = dynamic_cast<const engine::MeshRenderer*>(component.get())) {
      meshes_.Forget(*renderer);
      if (const engine::Material* material = renderer->sharedMaterial().get()) {
        textures_.Forget(material->texture());
      }
    } else if (const auto* paint = dynamic_cast<const engine::PaintableTexture*>(component.get())) {
      textures_.Forget(&paint->texture());
    }
  }
}

}  // namespace platform
