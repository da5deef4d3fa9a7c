#pragma once

#include <vector>

struct SDL_Window;

namespace desktoptest {

// The window's _NET_WM_ICON as the X server holds it: width, height, then ARGB pixels, one
// CARDINAL each (Xlib hands 32-bit items over as longs). Empty when the window has none, or is
// no X11 window. (Apart from the tests, whose headers Xlib's macros would break.)
std::vector<unsigned long> IconProperty(SDL_Window* window);

}  // namespace desktoptest
