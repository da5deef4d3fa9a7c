#pragma once

#include <cstdint>
#include <span>

struct SDL_Window;

namespace platform {

// The game's icon as a 64 px PNG, made from packaging/glosshop.svg when the game is built
// (scripts/make-icons.sh, the same art as the desktop entry's icon).
std::span<const std::uint8_t> WindowIconPng();

// Gives `window` the game's icon. False when the PNG cannot be decoded or SDL refuses.
bool SetWindowIcon(SDL_Window& window);

}  // namespace platform
