#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/math/Math.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Rect.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/gl/FrameImage.h"
#include "support/GameEngine.h"

namespace desktoptest {

// A hidden 540x960 window without sound or rumble whose every frame can be read back: what the
// rendering and input tests need.
platform::DesktopOptions HiddenWindow();

// Whether each channel of a pixel is within `tolerance` of a 0..1 colour's bytes (cheap, for
// scanning whole frames).
bool IsNear(engine::Rgba8 actual, const engine::Color& expected, int tolerance);

// Whether a pixel is within `tolerance` (0..255 per channel) of a 0..1 colour's bytes.
testing::AssertionResult ColorNear(engine::Rgba8 actual, const engine::Color& expected,
                                   int tolerance = 3);

// The pixels of one colour in a frame (text ink, say): the box around them and how many
// there are. Glyphs fill only part of their box; solid blocks would fill all of it.
struct Ink {
  engine::Rect box;  // empty when there is no such pixel
  int pixels = 0;

  bool found() const { return pixels > 0; }
  // Share of the box's pixels that are ink.
  float coverage() const { return pixels / (box.width() * box.height()); }
};
Ink FindInk(const platform::FrameImage& frame, const engine::Color& ink, int tolerance = 40);
// The same inside `box` (engine pixels) only.
Ink FindInkIn(const platform::FrameImage& frame, const engine::Rect& box, const engine::Color& ink,
              int tolerance);
// Pixels of `frame` inside `box` (engine pixels) for which `match` holds.
int CountPixels(const platform::FrameImage& frame, const engine::Rect& box,
                const std::function<bool(engine::Rgba8)>& match);

// A mouse event for the window `windowId` at (x, y), SDL's window points from the top-left:
// a press or release of `button`, or a move with that button held.
SDL_Event MouseEvent(Uint32 type, Uint32 windowId, int x, int y, Uint32 which = 0,
                     Uint8 button = SDL_BUTTON_LEFT);
// A window event (SDL_WINDOWEVENT_MINIMIZED, ...) for the window `windowId`.
SDL_Event WindowEvent(Uint32 windowId, Uint8 what);

// An engine with memory preferences, a fixed seed and a data folder of its own under the
// build tree, and a desktop window for it. A test is skipped (not failed) when there is no
// display to open a window on.
class WindowTest : public testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  void SetUp() override { OpenWindow(HiddenWindow()); }
  // Opens (or reopens) the window; skips the test when there is no display.
  void OpenWindow(const platform::DesktopOptions& options);

  // Runs `frames` frames of 1/60 s and reads back the last one.
  platform::FrameImage RenderFrames(int frames = 1);

  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  int width() const { return platform_->pixelWidth(); }
  int height() const { return platform_->pixelHeight(); }

  std::filesystem::path dataFolder_;
  std::unique_ptr<testing_support::GameEngine> engine_;
  std::unique_ptr<platform::DesktopPlatform> platform_;  // goes before the engine
};

}  // namespace desktoptest
