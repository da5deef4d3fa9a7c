// What the window system sees of the game's window: its icon, and F11 between the window and
// the whole screen, kept for the next run.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <vector>

#include "DesktopTestWindow.h"
#include "X11Window.h"
#include "engine/prefs/Prefs.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/WindowIcon.h"

namespace {

using platform::DesktopPlatform;

class WindowChromeTest : public desktoptest::WindowTest {
 protected:
  // Shown: the X server gives an unmapped window no new size.
  static platform::DesktopOptions ShownWindow() {
    platform::DesktopOptions options = desktoptest::HiddenWindow();
    options.hidden = false;
    return options;
  }
  void SetUp() override { OpenWindow(ShownWindow()); }
  // The X server answers in its own time: a few frames for the window to take its new size.
  bool Settles(bool fullscreen) {
    for (int i = 0; i < 60; ++i) {
      if (FillsTheScreen() == fullscreen &&
          (fullscreen || platform_->pixelWidth() == desktoptest::HiddenWindow().width)) {
        return true;
      }
      RenderFrames(1);
      SDL_Delay(5);
    }
    return false;
  }
  void PressF11() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = platform_->windowId();
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
    RenderFrames(2);
  }
  bool FillsTheScreen() const {
    SDL_Rect screen{};
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(platform_->window()), &screen);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(platform_->window(), &w, &h);
    return platform_->fullscreen() && w == screen.w && h == screen.h;
  }
};

TEST_F(WindowChromeTest, TheWindowCarriesTheGamesIconMadeFromItsArt) {
  int width = 0;
  int height = 0;
  int channels = 0;
  const auto png = platform::WindowIconPng();
  stbi_uc* art = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height,
                                       &channels, 4);
  ASSERT_NE(art, nullptr) << "the icon built into the game is a PNG";
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 64);

  const std::vector<unsigned long> icon = desktoptest::IconProperty(platform_->window());
  if (icon.empty() && SDL_GetCurrentVideoDriver() != nullptr &&
      std::string(SDL_GetCurrentVideoDriver()) != "x11") {
    stbi_image_free(art);
    GTEST_SKIP() << "not an X11 window";
  }
  ASSERT_EQ(icon.size(), 2u + 64u * 64u) << "one 64 px icon on the window";
  EXPECT_EQ(icon[0], 64u);
  EXPECT_EQ(icon[1], 64u);
  // Pixel for pixel the art (ARGB in the property, RGBA in the PNG); its transparent corners
  // and its coloured middle both arrive.
  int opaque = 0;
  int differing = 0;
  for (int i = 0; i < 64 * 64; ++i) {
    const unsigned long argb = icon[2 + static_cast<std::size_t>(i)] & 0xFFFFFFFFul;
    const stbi_uc* p = art + static_cast<std::size_t>(i) * 4;
    const unsigned long want = (static_cast<unsigned long>(p[3]) << 24) |
                               (static_cast<unsigned long>(p[0]) << 16) |
                               (static_cast<unsigned long>(p[1]) << 8) | p[2];
    if (p[3] == 255) ++opaque;
    if (argb != want) ++differing;
  }
  stbi_image_free(art);
  EXPECT_EQ(differing, 0);
  EXPECT_GT(opaque, 64 * 64 / 4) << "the art covers the icon's middle";
}

TEST_F(WindowChromeTest, F11FillsTheScreenAndBackAndTheNextWindowOpensAsItWasLeft) {
  ASSERT_FALSE(platform_->fullscreen()) << "a first run opens a window";
  EXPECT_FALSE(engine::Prefs::HasKey(DesktopPlatform::kFullscreenKey));

  PressF11();
  EXPECT_TRUE(Settles(true));
  EXPECT_EQ(engine::Screen::width(), platform_->pixelWidth()) << "the game draws at the new size";
  EXPECT_EQ(engine::Prefs::GetInt(DesktopPlatform::kFullscreenKey), 1);

  // The next run, on the same preferences.
  OpenWindow(ShownWindow());
  EXPECT_TRUE(Settles(true)) << "kept between runs";

  PressF11();
  EXPECT_TRUE(Settles(false));
  EXPECT_EQ(engine::Prefs::GetInt(DesktopPlatform::kFullscreenKey), 0);
  OpenWindow(ShownWindow());
  EXPECT_TRUE(Settles(false)) << "a window again, at its own size";
}

}  // namespace
