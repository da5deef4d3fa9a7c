#include "DesktopTestWindow.h"

#include <cstdlib>
#include <string>

namespace desktoptest {

platform::DesktopOptions HiddenWindow() {
  platform::DesktopOptions options;
  options.hidden = true;
  options.keepFramesReadable = true;  // the tests read frames back whenever they like
  options.vsync = false;
  options.audio = false;
  options.haptics = false;
  return options;
}

bool IsNear(engine::Rgba8 actual, const engine::Color& expected, int tolerance) {
  const engine::Rgba8 want = engine::Rgba8::FromColor(expected);
  const auto off = [&](std::uint8_t a, std::uint8_t b) { return std::abs(int(a) - int(b)); };
  return off(actual.r, want.r) <= tolerance && off(actual.g, want.g) <= tolerance &&
         off(actual.b, want.b) <= tolerance;
}

testing::AssertionResult ColorNear(engine::Rgba8 actual, const engine::Color& expected,
                                   int tolerance) {
  if (IsNear(actual, expected, tolerance)) return testing::AssertionSuccess();
  const engine::Rgba8 want = engine::Rgba8::FromColor(expected);
  return testing::AssertionFailure()
         << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
         << ") is not within " << tolerance << " of (" << int(want.r) << ", " << int(want.g) << ", "
         << int(want.b) << ")";
}

Ink FindInk(const platform::FrameImage& frame, const engine::Color& ink, int tolerance) {
  Ink found;
  engine::Vec2 min{1e9f, 1e9f};
  engine::Vec2 max{-1e9f, -1e9f};
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (!IsNear(frame.At(x, y), ink, tolerance)) continue;
      ++found.pixels;
      min = glm::min(min, engine::Vec2(x, y));
      max = glm::max(max, engine::Vec2(x + 1, y + 1));
    }
  }
  if (found.found()) found.box = {min, max};
  return found;
}

WindowTest::WindowTest() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  dataFolder_ = std::filesystem::path(GH_BINARY_DIR) / "test-data" / "desktop" /
                (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(dataFolder_);
  std::filesystem::create_directories(dataFolder_);
  engine::EngineOptions options;
  options.dataPath = dataFolder_.string();
  options.seed = 7;
  engine_ = std::make_unique<engine::Engine>(std::move(options));
}

WindowTest::~WindowTest() {
  platform_.reset();
  engine_.reset();
}

void WindowTest::OpenWindow(const platform::DesktopOptions& options) {
  platform_.reset();
  platform::DesktopPlatform::OpenResult opened = platform::DesktopPlatform::Open(*engine_, options);
  if (opened.noDisplay) GTEST_SKIP() << "no display for a window: " << opened.error;
  ASSERT_TRUE(opened.platform) << opened.error;
  platform_ = std::move(opened.platform);
}

platform::FrameImage WindowTest::RenderFrames(int frames) {
  for (int i = 0; i < frames; ++i) platform_->Step(1.0f / 60.0f);
  platform::FrameImage image;
  platform_->CaptureFrame(image);
  return image;
}

}  // namespace desktoptest
