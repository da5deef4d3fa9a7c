/*
 * Plays the whole game from a test the way a player would and measures what it shows. Setup builds
 * the resources and scene on top of the base window. The input helpers put SDL events on the
 * queue, where they wait until a later step of the platform reads them, so a press has no effect
 * until frames run. The free functions turn world points, objects and UI rectangles into the same
 * bottom-left pixel space the mouse helpers take, and compare captured pixels with surface
 * colours.
 */
#include "GameWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "content/ContentResources.h"
#include "content/Scene.h"
#include "engine/camera/Camera.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneRoot.h"
#include "game/core/ServiceLocator.h"
#include "game/model/GameData.h"
#include "game/services/RandomService.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/PlayerViewController.h"
#include "sdk/mediation/MediationAgent.h"

namespace desktoptest {

namespace {
constexpr std::uint32_t kSeed = 7;
constexpr float kFrameSeconds = 1.0f / 60.0f;
}  // namespace

void GameWindowTest::SetUp() {
  WindowTest::SetUp();
  // A skip or fatal failure in the base only returns from the base's own body, so it has to be
  // asked about here before the game is built.
  if (IsSkipped() || HasFatalFailure()) return;
  // A window: adverts wait for their close button, as they do for a player.
  sdk::MediationAgent::SetHeadless(false);
  sdk::MediationAgent::SetAdsDisabled(false);
  sdk::MediationAgent::SetSeed(kSeed);
  content::RegisterResources();
  content::BuildScene();
  game::ServiceLocator::GetService<game::RandomService>().ChangeSeed(static_cast<int>(kSeed));
}

game::GameData& GameWindowTest::data() { return *game::SceneRoot::gameData(); }

// Borrowed from the game data, which owns the session; fetch it again after running frames instead
// of keeping the pointer.
game::SessionData* GameWindowTest::session() { return data().sessionData.get(); }

void GameWindowTest::Frames(int n) {
  for (int i = 0; i < n; ++i) platform_->Step(kFrameSeconds);
}

// The condition is tested before each step, so one that already holds costs no frame; the last
// test sees the result of the final step.
bool GameWindowTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    platform_->Step(kFrameSeconds);
  }
  return done();
}

bool GameWindowTest::RunUntilPlaying(int maxFrames) {
  return RunUntil([&] { return session() && session()->state() == game::SessionState::PLAY; },
                  maxFrames);
}

platform::FrameImage GameWindowTest::Capture() const {
  platform::FrameImage image;
  platform_->CaptureFrame(image);
  return image;
}

void GameWindowTest::PushMouse(Uint32 type, engine::Vec2 at) {
  // SDL's mouse positions are window points from the top-left; the hidden test window has as
  // many points as pixels.
  const int x = static_cast<int>(std::floor(at.x));
  // Flips y to SDL's top-left origin. In a window 800 high, y = 0.5 gives floor(799.5) = 799, the
  // bottom row.
  const int y = static_cast<int>(std::floor(static_cast<float>(height()) - at.y));
  SDL_Event e = MouseEvent(type, platform_->windowId(), x, y);
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void GameWindowTest::MouseDown(engine::Vec2 at) { PushMouse(SDL_MOUSEBUTTONDOWN, at); }
void GameWindowTest::MouseMove(engine::Vec2 to) { PushMouse(SDL_MOUSEMOTION, to); }
void GameWindowTest::MouseUp(engine::Vec2 at) { PushMouse(SDL_MOUSEBUTTONUP, at); }

void GameWindowTest::Click(const engine::Button& button) {
  // Taken once, before the press, so the release lands on the same point even if the button moves
  // in between.
  const engine::Vec2 centre =
      OnScreen(*button.gameObject()->GetComponent<engine::RectTransform>()).center();
  MouseDown(centre);
  Frames(1);
  MouseUp(centre);
  Frames(1);
}

void GameWindowTest::PushWindowEvent(Uint8 what) {
  SDL_Event e = WindowEvent(platform_->windowId(), what);
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void GameWindowTest::PushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = platform_->windowId();
  e.key.keysym.sym = key;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

game::PaintboardViewController* GameWindowTest::CurrentBoard() {
  game::SessionData* s = session();
  if (s == nullptr || s->player == nullptr) return nullptr;
  const float z = s->player->transform().position().z;
  // Relies on the boards being listed in the order the brush meets them. With the brush at z = 5
  // and nails ending at 4 and 9, the second board is returned; a nail ending exactly at 5 still
  // counts as current.
  for (game::PaintboardViewController* board : s->paintboards) {
    const engine::PaintableTexture* paint = board->paintableTexture();
    if (paint == nullptr) continue;
    const auto* nail = paint->gameObject()->GetComponent<engine::MeshRenderer>();
    if (nail != nullptr && nail->bounds().max().z >= z) return board;
  }
  return nullptr;
}

float GameWindowTest::PaintedShare(const game::PaintboardViewController& board) {
  const engine::ChangeCounter* counter = board.paintCounter();
  if (counter == nullptr || counter->total() == 0) return 0;
  // The counter holds what is still unpainted: 50 left of 200 gives 1 - 0.25 = 0.75.
  return 1.0f - static_cast<float>(counter->count()) / static_cast<float>(counter->total());
}

void GameWindowTest::SaveMoment(const std::string& name) const {
  const char* folder = std::getenv("GH_SCREENSHOT_DIR");
  if (folder == nullptr || *folder == '\0') return;
  std::filesystem::create_directories(folder);
  const std::string path = (std::filesystem::path(folder) / (name + ".png")).string();
  EXPECT_TRUE(platform_->SaveScreenshot(path)) << path;
}

std::vector<engine::Color> ColoursOf(const engine::GameObject& root, std::string_view material) {
  std::vector<engine::Color> colours;
  for (const engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Material* m = r->sharedMaterial().get();
    // A prefix match; a renderer without a material is left out, even when the prefix is empty.
    if (m != nullptr && m->name().starts_with(material)) colours.push_back(r->drawnColor());
  }
  return colours;
}

engine::Vec2 OnScreen(const engine::Vec3& world) {
  const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
  return {p.x, p.y};
}

engine::Rect OnScreen(const engine::RectTransform& rect) { return rect.ScreenRect(); }

engine::Rect OnScreen(const engine::GameObject& object) {
  // Starts inside out so that the first corner sets both ends; with no renderers the box stays
  // that way.
  engine::Vec2 lo{1e9f, 1e9f};
  engine::Vec2 hi{-1e9f, -1e9f};
  for (const engine::MeshRenderer* r : object.GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Bounds b = r->bounds();
    for (int i = 0; i < 8; ++i) {
      // Each bit of i picks the far or near side of one axis: i = 5 is max x, min y, max z. Any
      // corner can be the outermost on screen, so all eight are projected.
      const engine::Vec3 corner{(i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                                (i & 4) ? b.max().z : b.min().z};
      const engine::Vec2 p = OnScreen(corner);
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  return {lo, hi};
}

bool IsShadeOf(engine::Rgba8 pixel, const engine::Color& surface, float darkest, float brightest,
               int tolerance) {
  const engine::Vec3 p{pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f};
  const engine::Vec3 c{surface.r, surface.g, surface.b};
  const float cc = glm::dot(c, c);
  // Black has no direction to scale along, so the pixel itself has to be nearly black.
  if (!(cc > 0)) return glm::length(p) * 255.0f <= static_cast<float>(tolerance);
  // The brightness that brings the surface colour closest to the pixel.
  const float k = std::clamp(glm::dot(p, c) / cc, darkest, brightest);
  // A brightly lit channel stops at 1 on screen, so the scaled colour is cut off there too before
  // comparing.
  const engine::Vec3 off = glm::abs(p - glm::min(c * k, engine::Vec3(1.0f)));
  return std::max({off.x, off.y, off.z}) * 255.0f <= static_cast<float>(tolerance);
}

namespace {

// Hue in degrees (0..360) of an RGB colour with channels 0..1; 0 for greys.
float Hue(float r, float g, float b) {
  const float hi = std::max({r, g, b});
  const float lo = std::min({r, g, b});
  const float c = hi - lo;
  if (!(c > 0)) return 0;
  float h = 0;
  if (hi == r) {
    h = std::fmod((g - b) / c, 6.0f);
  } else if (hi == g) {
    h = (b - r) / c + 2.0f;
  } else {
    h = (r - g) / c + 4.0f;
  }
  h *= 60.0f;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives -30, which becomes 330.
  return h < 0 ? h + 360.0f : h;
}

}  // namespace

bool HasHueOf(engine::Rgba8 pixel, const engine::Color& colour, float degrees) {
  const float a = Hue(pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f);
  const float b = Hue(colour.r, colour.g, colour.b);
  const float d = std::abs(a - b);
  // Hue is a circle, so 350 and 10 are 20 apart, not 340. Greys have hue 0 and therefore match
  // reds; check Saturation as well where that matters.
  return std::min(d, 360.0f - d) <= degrees;
}

float Saturation(engine::Rgba8 pixel) {
  const int hi = std::max({pixel.r, pixel.g, pixel.b});
  const int lo = std::min({pixel.r, pixel.g, pixel.b});
  return hi == 0 ? 0.0f : static_cast<float>(hi - lo) / static_cast<float>(hi);
}

}  // namespace desktoptest
