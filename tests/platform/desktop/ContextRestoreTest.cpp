// The renderer after its GL context is lost: a browser hands the page's canvas a fresh
// context when a lost one is restored, in which none of the old objects exist. Here the
// context is deleted and a new one made for the same window, which is what the renderer
// meets there: Restore must make every program, buffer, texture and frame buffer again, so
// that the next frame is the frame it drew before.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "DemoScene.h"
#include "DesktopTestWindow.h"
#include "engine/app/Application.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "platform/desktop/SystemFonts.h"
#include "platform/gl/FrameImage.h"
#include "platform/gl/Gl.h"
#include "platform/gl/GlRenderer.h"
#include "support/GameEngine.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Case {
  const char* name;
  platform::GlRenderer::Options options;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class ContextRestoreTest : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // Like the game's window, SDL's video stays up to the end of the program once started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("restore", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                               kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    ASSERT_NE(context_, nullptr) << SDL_GetError();
    engine_ = std::make_unique<testing_support::GameEngine>();
    engine::Screen::SetSize(kWidth, kHeight);
  }

  void TearDown() override {
    renderer_.reset();  // in the context that holds its objects
    engine_.reset();
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }

  platform::FrameImage Draw() {
    engine_->Frame(1.0f / 60.0f);
    renderer_->Render(kWidth, kHeight);
    platform::FrameImage frame;
    renderer_->ReadFrame(frame);
    return frame;
  }

  // Throws the context away, with everything in it, and makes a new one current.
  void LoseTheContext() {
    SDL_GL_DeleteContext(context_);
    context_ = SDL_GL_CreateContext(window_);
    ASSERT_NE(context_, nullptr) << SDL_GetError();
    // Objects of the new context: were the renderer to use its old names, they would point
    // at these (or at nothing).
    GLuint decoy = 0;
    glGenTextures(1, &decoy);
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<testing_support::GameEngine> engine_;
  std::unique_ptr<platform::GlRenderer> renderer_;
};

TEST_P(ContextRestoreTest, TheFrameAfterARestoreIsTheFrameBefore) {
  std::string error;
  platform::GlRenderer::Options options = GetParam().options;
  options.fonts = platform::FindSystemFonts({}).paths;  // as the window finds them
  renderer_ = platform::GlRenderer::Create(options, error);
  ASSERT_TRUE(renderer_) << error;
  // Every kind of GL object: the sky and the edge filter's programs, a mesh, a texture, the
  // font atlas (the title) and the frame buffers.
  const desktoptest::DemoScene scene = desktoptest::DemoScene::Build();
  auto texture = std::make_shared<engine::Texture2D>(2, 2, engine::Rgba8{128, 255, 64, 255});
  texture->SetPixel(1, 1, engine::Rgba8{255, 32, 32, 255});
  scene.box->material()->SetTexture(texture);
  const platform::FrameImage before = Draw();
  ASSERT_TRUE(desktoptest::FindInk(before, desktoptest::DemoScene::kTitleColor).found())
      << "the title is drawn";

  LoseTheContext();
  ASSERT_TRUE(renderer_->Restore(error)) << error;
  const platform::FrameImage after = Draw();

  ASSERT_EQ(after.width, before.width);
  ASSERT_EQ(after.height, before.height);
  int differing = 0;
  for (std::size_t i = 0; i < before.rgba.size(); ++i) {
    if (before.rgba[i] != after.rgba[i]) ++differing;
  }
  EXPECT_EQ(differing, 0) << "bytes that differ after the restore";
  EXPECT_GT(renderer_->lastFrame().meshUploads, 0) << "the meshes went up again";
  EXPECT_GT(renderer_->lastFrame().textureUploads, 0) << "the texture went up again";
}

INSTANTIATE_TEST_SUITE_P(
    RenderPaths, ContextRestoreTest,
    testing::Values(Case{"Offscreen", {.offscreen = true, .multisamples = 4}},
                    Case{"IntoTheWindowSmoothed", {.offscreen = false, .smoothEdges = true}},
                    Case{"IntoTheWindow", {.offscreen = false}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
