/*
 * Gets the X11 display and window behind an SDL window, then copies the icon property out of
 * Xlib's buffer.
 */
#include "X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace desktoptest {

std::vector<unsigned long> IconProperty(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo fails unless the version is set first.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return {};
  }
  Display* display = info.info.x11.display;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  XSync(display, False);
  // A missing property still returns Success but leaves data null. The length counts 32-bit units:
  // a 64 px icon takes 2 + 64 * 64 = 4098.
  if (XGetWindowProperty(display, info.info.x11.window, icon, 0, 1 << 20, False, XA_CARDINAL, &type,
                         &format, &items, &after, &data) != Success ||
      data == nullptr) {
    return {};
  }
  const auto* longs = reinterpret_cast<const unsigned long*>(data);
  std::vector<unsigned long> out(longs, longs + items);
  XFree(data);
  return out;
}

}  // namespace desktoptest
