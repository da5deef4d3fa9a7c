/*
 * Gives window tests a fixture that owns an engine and a hidden desktop window, with helpers to
 * fake input and to judge the pixels read back. A test steps the platform a fixed time per frame,
 * captures the last image, then counts or locates colours in it. The window is opened on the
 * engine, so it is closed first on reopening and on teardown.
 */
#include "DesktopTestWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "support/GameEngine.h"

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
  // The bytes are widened to int so that the difference can go negative before abs. Alpha is not
  // compared.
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

namespace {

// The pixel columns and rows of `box` that lie in the frame: x0 <= x < x1, y0 <= y < y1.
struct PixelSpan {
  int x0, y0, x1, y1;
};

// Rounds outwards, so partly covered pixels count: x from 10.4 to 12.2 gives columns 10 to 12,
// with x1 = 13. A box wholly outside the frame yields a start at or past its end, and the callers'
// loops then do nothing.
PixelSpan SpanOf(const platform::FrameImage& frame, const engine::Rect& box) {
  return {std::max(0, static_cast<int>(std::floor(box.min.x))),
          std::max(0, static_cast<int>(std::floor(box.min.y))),
          std::min(frame.width, static_cast<int>(std::ceil(box.max.x))),
          std::min(frame.height, static_cast<int>(std::ceil(box.max.y)))};
}

}  // namespace

int CountPixels(const platform::FrameImage& frame, const engine::Rect& box,
                const std::function<bool(engine::Rgba8)>& match) {
  const PixelSpan s = SpanOf(frame, box);
  int n = 0;
  for (int y = s.y0; y < s.y1; ++y) {
    for (int x = s.x0; x < s.x1; ++x) {
      if (match(frame.At(x, y))) ++n;
    }
  }
  return n;
}

Ink FindInkIn(const platform::FrameImage& frame, const engine::Rect& box, const engine::Color& ink,
              int tolerance) {
  const PixelSpan s = SpanOf(frame, box);
  Ink found;
  // The corners start inside out, so the first matching pixel replaces both.
  engine::Vec2 lo{1e9f, 1e9f};
  engine::Vec2 hi{-1e9f, -1e9f};
  for (int y = s.y0; y < s.y1; ++y) {
    for (int x = s.x0; x < s.x1; ++x) {
      if (!IsNear(frame.At(x, y), ink, tolerance)) continue;
      ++found.pixels;
      lo = glm::min(lo, engine::Vec2(x, y));
      // The far corner is one past the pixel, so a single pixel at (3, 4) gives a box from (3, 4)
      // to (4, 5), of width 1 rather than 0.
      hi = glm::max(hi, engine::Vec2(x + 1, y + 1));
    }
  }
  // Without a match the inside-out corners must not leak out, so the default box stays.
  if (found.found()) found.box = {lo, hi};
  return found;
}

Ink FindInk(const platform::FrameImage& frame, const engine::Color& ink, int tolerance) {
  const engine::Vec2 size{static_cast<float>(frame.width), static_cast<float>(frame.height)};
  return FindInkIn(frame, {{0, 0}, size}, ink, tolerance);
}

SDL_Event MouseEvent(Uint32 type, Uint32 windowId, int x, int y, Uint32 which, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so only the member that belongs to the type is filled in. Motion carries
  // a mask of held buttons, where the right button, number 3, becomes 4; a press or release
  // carries the number itself.
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = windowId;
    e.motion.which = which;
    e.motion.state = SDL_BUTTON(button);
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = windowId;
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event WindowEvent(Uint32 windowId, Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId;
  e.window.event = what;
  return e;
}

WindowTest::WindowTest() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  // The folder is named after the suite and the test, so different tests do not share saved data.
  // Emptying it first keeps files of an earlier run from changing the result.
  dataFolder_ = std::filesystem::path(GH_BINARY_DIR) / "test-data" / "desktop" /
                (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(dataFolder_);
  std::filesystem::create_directories(dataFolder_);
  engine::EngineOptions options;
  options.dataPath = dataFolder_.string();
  options.seed = 7;
  engine_ = std::make_unique<testing_support::GameEngine>(std::move(options));
}

WindowTest::~WindowTest() {
  platform_.reset();
  engine_.reset();
}

void WindowTest::OpenWindow(const platform::DesktopOptions& options) {
  // The old window goes before the new one opens, so the engine does not have two platforms at
  // once.
  platform_.reset();
  platform::DesktopPlatform::OpenResult opened = platform::DesktopPlatform::Open(*engine_, options);
  // The skip and the assertion below return from this function only and leave platform_ null. When
  // SetUp makes the call, that is enough to keep the test body from running.
  if (opened.noDisplay) GTEST_SKIP() << "no display for a window: " << opened.error;
  ASSERT_TRUE(opened.platform) << opened.error;
  platform_ = std::move(opened.platform);
}

platform::FrameImage WindowTest::RenderFrames(int frames) {
  // Time advances by the given step, not by the clock, so 60 frames are one second of game time on
  // a machine of any speed. With zero frames nothing is stepped before the capture.
  for (int i = 0; i < frames; ++i) platform_->Step(1.0f / 60.0f);
  platform::FrameImage image;
  platform_->CaptureFrame(image);
  return image;
}

}  // namespace desktoptest
