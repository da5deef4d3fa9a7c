// The window itself: its options, its size, the main loop, screenshots, and start-up errors.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DemoScene.h"
#include "DesktopTestWindow.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "platform/desktop/ProcessStats.h"
#include "platform/desktop/SdlRumbleHapticsDevice.h"
#include "platform/gl/GlRenderer.h"
#include "support/GameEngine.h"

namespace {

using desktoptest::DemoScene;

// Reads a PNG back with stb_image: width, height and RGBA rows from the top.
struct Png {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  explicit Png(const std::filesystem::path& path) {
    int channels = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (data == nullptr) return;
    rgba.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
  }
  // y from the bottom, like the frame.
  engine::Rgba8 At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

// Turns its object a little every frame (the demo's box, when watched).
class Spin : public engine::Component {
 public:
  void Update() override { transform().Rotate({0, 1, 0}, 40.0f * engine::Time::deltaTime()); }
};

class PlatformTest : public desktoptest::WindowTest {};

TEST_F(PlatformTest, OpensPortraitAtTheRequestedSizeAndScreenFollowsTheDrawable) {
  EXPECT_EQ(width(), 540);
  EXPECT_EQ(height(), 960);
  EXPECT_EQ(engine::Screen::width(), 540);
  EXPECT_EQ(engine::Screen::height(), 960);

  platform::DesktopOptions options = desktoptest::HiddenWindow();
  options.width = 300;
  options.height = 500;
  OpenWindow(options);
  EXPECT_EQ(engine::Screen::width(), 300);
  EXPECT_EQ(engine::Screen::height(), 500);

  // A resized window: the next frame is drawn at the new size and Screen knows it.
  SDL_SetWindowSize(platform_->window(), 360, 420);
  const platform::FrameImage frame = RenderFrames(3);
  EXPECT_EQ(engine::Screen::width(), 360);
  EXPECT_EQ(engine::Screen::height(), 420);
  EXPECT_EQ(frame.width, 360);
  EXPECT_EQ(frame.height, 420);
}

TEST_F(PlatformTest, ScreenshotIsAPngOfTheWindowWithTheFrameInIt) {
  DemoScene::Build();
  const platform::FrameImage frame = RenderFrames();
  const std::filesystem::path path = dataFolder() / "shot.png";
  ASSERT_TRUE(platform_->SaveScreenshot(path.string()));

  const Png png(path);
  ASSERT_FALSE(png.rgba.empty()) << stbi_failure_reason();
  EXPECT_EQ(png.width, width());
  EXPECT_EQ(png.height, height());
  // Same pixels, the right way up: the sky's top at the top, the box in the middle.
  for (const auto& p : {std::pair{width() / 2, height() / 2}, std::pair{3, height() - 3},
                        std::pair{width() - 3, 3}}) {
    EXPECT_EQ(png.At(p.first, p.second), frame.At(p.first, p.second))
        << p.first << ", " << p.second;
  }
}

TEST_F(PlatformTest, F12SavesNumberedScreenshotsInTheDataFolder) {
  DemoScene::Build();
  RenderFrames();
  for (int i = 0; i < 2; ++i) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F12;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    platform_->Step(1.0f / 60.0f);
  }
  for (const char* name : {"screenshot-1.png", "screenshot-2.png"}) {
    const Png png(dataFolder() / name);
    EXPECT_EQ(png.width, width()) << name;
    EXPECT_EQ(png.height, height()) << name;
  }
}

TEST_F(PlatformTest, FramesDrawnIntoTheWindowAreReadBackOnlyWhenAskedForInAdvance) {
  // The frame kept readable is the reference for the same scene drawn into the window.
  const DemoScene scene = DemoScene::Build();
  const platform::FrameImage kept = RenderFrames();
  const std::pair<int, int> points[] = {
      {width() / 2, height() / 2}, {3, height() - 3}, {width() - 3, 3}, {width() / 2, 60}};

  platform::DesktopOptions direct = desktoptest::HiddenWindow();
  direct.keepFramesReadable = false;
  OpenWindow(direct);
  ASSERT_FALSE(platform_->renderer().offscreen());
  platform::FrameImage none;
  RenderFrames();
  platform_->CaptureFrame(none);
  EXPECT_TRUE(none.empty()) << "nothing was asked for";

  platform_->RequestCapture();
  const platform::FrameImage asked = RenderFrames();
  ASSERT_EQ(asked.width, kept.width);
  ASSERT_EQ(asked.height, kept.height);
  for (const auto& [x, y] : points) {
    EXPECT_TRUE(desktoptest::ColorNear(asked.At(x, y), kept.At(x, y).ToColor(), 2))
        << x << ", " << y;
    EXPECT_EQ(asked.At(x, y).a, 255);
  }
  // Later frames leave the captured one as it was: the box moves away, the capture keeps it.
  scene.box->transform().SetPosition({0, 40, 5});
  const platform::FrameImage later = RenderFrames(2);
  EXPECT_EQ(later.At(width() / 2, height() / 2), asked.At(width() / 2, height() / 2));

  // A screenshot of the run's third frame, and one after F12, both of frames with the box.
  scene.box->transform().SetPosition({0, 0, 5});
  const std::filesystem::path shot = dataFolder() / "third.png";
  ASSERT_TRUE(
      platform_->Run({.maxFrames = 4, .screenshotPath = shot.string(), .screenshotAfterFrames = 3})
          .screenshotSaved);
  SDL_Event f12{};
  f12.type = SDL_KEYDOWN;
  f12.key.keysym.sym = SDLK_F12;
  ASSERT_EQ(SDL_PushEvent(&f12), 1);
  platform_->Step(1.0f / 60.0f);
  for (const std::filesystem::path& path : {shot, dataFolder() / "screenshot-1.png"}) {
    const Png png(path);
    ASSERT_EQ(png.width, width()) << path;
    EXPECT_TRUE(desktoptest::ColorNear(png.At(width() / 2, height() / 2),
                                       kept.At(width() / 2, height() / 2).ToColor(), 2))
        << path;
  }
}

TEST_F(PlatformTest, UnwritableScreenshotIsALogLineNotACrash) {
  RenderFrames();
  engine::LogCapture log;
  EXPECT_FALSE(platform_->SaveScreenshot((dataFolder() / "no" / "such" / "folder.png").string()));
  EXPECT_TRUE(log.Contains("no/such/folder.png"));
}

TEST_F(PlatformTest, RunStopsAfterItsFramesOrWhenTheGameQuitsAndMeasuresFrames) {
  DemoScene::Build();
  const std::filesystem::path shot = dataFolder() / "after-3.png";
  const platform::RunResult counted = platform_->Run({.maxFrames = 5,
                                                      .screenshotPath = shot.string(),
                                                      .screenshotAfterFrames = 3,
                                                      .measureFrameTimes = true});
  EXPECT_EQ(counted.frames, 5);
  EXPECT_FALSE(counted.windowClosed);
  EXPECT_TRUE(counted.screenshotSaved);
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_EQ(counted.frameTimes.frames, 5);
  EXPECT_GT(counted.frameTimes.medianMs, 0);
  EXPECT_EQ(engine::Time::frameCount(), 5u);

  engine::Application::Quit();
  EXPECT_EQ(platform_->Run({.maxFrames = 50}).frames, 1) << "quit asked: the frame ends the run";
}

TEST_F(PlatformTest, MeasuredFramesLeaveOutThePacingWaitAndSettleAfterOneSecond) {
  DemoScene::Build();
  engine::Application::SetTargetFrameRate(10);  // a frame every 100 ms, mostly waiting
  const platform::RunResult run = platform_->Run({.maxFrames = 16, .measureFrameTimes = true});
  EXPECT_EQ(run.frameTimes.frames, 16);
  // The frames' own work, well under the 100 ms each is paced to even on a busy machine.
  EXPECT_LT(run.frameTimes.medianMs, 90.0) << "the wait for the next frame is not the frame's";
  // Paced at 10 a second, frames 11 to 16 begin a second or more after the first one did (a
  // loaded machine may hold earlier frames back past the second too); the first never does.
  EXPECT_GE(run.settledFrameTimes.frames, 5);
  EXPECT_LT(run.settledFrameTimes.frames, 16);
  EXPECT_GT(run.peakResidentBytes, 0u);
}

TEST_F(PlatformTest, LaunchStepsAreTimedInOrderFromTheStartOfTheProcess) {
  const platform::LaunchTimes opened = platform_->launchTimes();
  EXPECT_GT(opened.display, 0);
  EXPECT_LE(opened.display, opened.window);
  EXPECT_LE(opened.window, opened.renderer);
  EXPECT_LT(opened.drawn, 0) << "nothing drawn yet";
  EXPECT_LT(platform_->firstFrameSeconds(), 0) << "nothing shown yet";

  DemoScene::Build();
  RenderFrames();
  const platform::LaunchTimes launch = platform_->launchTimes();
  EXPECT_LE(opened.renderer, launch.drawn);
  EXPECT_LE(launch.drawn, launch.shown);
  EXPECT_LE(launch.shown, launch.devices);
  EXPECT_LE(launch.devices, platform::ProcessStats::SecondsSinceLaunch());
  EXPECT_EQ(platform_->firstFrameSeconds(), launch.shown);
  RenderFrames(3);
  EXPECT_EQ(platform_->launchTimes().drawn, launch.drawn) << "only the first frame sets them";
  EXPECT_EQ(platform_->launchTimes().shown, launch.shown);
  EXPECT_EQ(platform_->launchTimes().devices, launch.devices);
}

// Sound and rumble come up just after the first frame is shown, not before it: until then the
// engine's silent device keeps time and there is no vibration device. OpenAL is given a
// backend that does not exist, so the sound device fails the same way everywhere.
TEST_F(PlatformTest, SoundAndRumbleOpenOnceTheFirstFrameIsShown) {
  ::setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
  platform::DesktopOptions options = desktoptest::HiddenWindow();
  options.audio = true;
  options.haptics = true;
  int soundlessCalls = 0;
  options.onSoundless = [&] { ++soundlessCalls; };
  OpenWindow(options);
  auto& audio = engine::Engine::Get<engine::AudioSystem>();
  const engine::AudioDevice* silent = &audio.device();
  EXPECT_NE(dynamic_cast<const engine::NullAudioDevice*>(silent), nullptr);
  EXPECT_EQ(engine::Haptics::device(), nullptr);
  EXPECT_FALSE(platform_->soundless());

  RenderFrames();
  EXPECT_NE(&audio.device(), silent) << "the sound device was opened and set";
  EXPECT_TRUE(platform_->soundless());
  EXPECT_EQ(soundlessCalls, 1);
  EXPECT_NE(dynamic_cast<platform::SdlRumbleHapticsDevice*>(engine::Haptics::device()), nullptr);

  RenderFrames(3);
  EXPECT_EQ(soundlessCalls, 1) << "told once";
}

TEST_F(PlatformTest, DemoRunsInAWindowAndCanBeWatched) {
  // Set GH_DEMO_SECONDS to watch it spin in a visible window for that long.
  const char* watch = std::getenv("GH_DEMO_SECONDS");
  const int seconds = watch ? std::atoi(watch) : 0;
  if (seconds > 0) {
    platform::DesktopOptions options = desktoptest::HiddenWindow();
    options.hidden = false;
    options.vsync = true;
    OpenWindow(options);
  }
  const DemoScene scene = DemoScene::Build();
  scene.box->gameObject()->AddComponent<Spin>();
  const platform::RunResult run =
      platform_->Run({.maxFrames = seconds > 0 ? seconds * 60 : 30, .measureFrameTimes = true});
  std::printf("demo: %s\n", run.frameTimes.ToString().c_str());
  EXPECT_EQ(platform_->framesShown(), static_cast<std::uint64_t>(run.frames));
  platform::FrameImage frame;
  platform_->CaptureFrame(frame);
  // The box has turned, yet it still fills the middle of the screen, lit.
  EXPECT_FALSE(
      desktoptest::IsNear(frame.At(width() / 2, height() / 2), DemoScene::kBackground, 10));
  EXPECT_GT(platform_->renderer().lastFrame().uiQuads, 0) << "the title";
}

TEST(DesktopStartTest, MissingFontIsAnErrorThatNamesItsPath) {
  testing_support::GameEngine engine;
  platform::DesktopOptions options = desktoptest::HiddenWindow();
  options.fonts.bold = "/usr/share/fonts/truetype/no-such-family/NoSuch-Bold.ttf";
  engine::LogCapture log;
  platform::DesktopPlatform::OpenResult opened = platform::DesktopPlatform::Open(engine, options);
  if (opened.noDisplay) GTEST_SKIP() << "no display for a window: " << opened.error;
  EXPECT_FALSE(opened.platform);
  EXPECT_NE(opened.error.find(options.fonts.bold), std::string::npos) << opened.error;
  EXPECT_TRUE(log.Contains(options.fonts.bold));
}

// SDL's video start is given an empty compose table (the game reads no typed text) only
// while it starts: afterwards the variable is as it was, the user's own file or none. SDL's
// video starts once a process, so each case is a test of its own (ctest runs every test in
// a process of its own).
void ExpectComposeFileLeftAs(const char* users) {
  if (users) {
    ::setenv("XCOMPOSEFILE", users, 1);
  } else {
    ::unsetenv("XCOMPOSEFILE");
  }
  testing_support::GameEngine engine;
  platform::DesktopPlatform::OpenResult opened =
      platform::DesktopPlatform::Open(engine, desktoptest::HiddenWindow());
  if (opened.noDisplay) GTEST_SKIP() << "no display for a window: " << opened.error;
  ASSERT_TRUE(opened.platform) << opened.error;
  const char* after = std::getenv("XCOMPOSEFILE");
  if (users) {
    ASSERT_NE(after, nullptr);
    EXPECT_STREQ(after, users);
  } else {
    EXPECT_EQ(after, nullptr) << after;
  }
  ::unsetenv("XCOMPOSEFILE");
}

TEST(DesktopStartTest, WithoutAComposeFileOfTheUsersNoneIsLeftSet) {
  ExpectComposeFileLeftAs(nullptr);
}

TEST(DesktopStartTest, TheUsersComposeFileIsKept) {
  ExpectComposeFileLeftAs("/home/someone/.XCompose");
}

}  // namespace
