/*
 * Decodes the PNG embedded in the program into RGBA pixels and hands them to SDL as the window's
 * icon. The pixels and the surface live only for the duration of the call.
 */
#include "platform/desktop/WindowIcon.h"

#include <SDL.h>
#include <stb_image.h>

#include <cstddef>

// Generated at build time (EmbedFile.cmake): the bytes of the 64 px icon.
namespace platform::generated {
extern const std::uint8_t kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;
}  // namespace platform::generated

namespace platform {

std::span<const std::uint8_t> WindowIconPng() {
  return {generated::kWindowIconPng, generated::kWindowIconPngSize};
}

bool SetWindowIcon(SDL_Window& window) {
  const std::span<const std::uint8_t> png = WindowIconPng();
  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 4 forces four channels whatever the PNG holds, which the 32 bits and the pitch of
  // `width * 4` below rely on.
  stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height,
                                          &channels, 4);
  if (pixels == nullptr) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (surface != nullptr) {
    SDL_SetWindowIcon(&window, surface);  // SDL keeps a copy
    SDL_FreeSurface(surface);
  }
  // The surface borrows these pixels rather than copying them, so they are freed only after it is
  // gone.
  stbi_image_free(pixels);
  return surface != nullptr;
}

}  // namespace platform
