#pragma once

// The OpenGL functions the renderer calls, from one place: desktop GL 3.3 core loaded through
// libepoxy, or OpenGL ES 3.0 (WebGL2 in a browser) from the system's header. The renderer uses
// only what both offer.
#if defined(GH_GL_ES3)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace platform {

// Whether the context in use is desktop OpenGL (true) or OpenGL ES / WebGL2 (false).
inline bool IsDesktopGl() {
#if defined(GH_GL_ES3)
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

}  // namespace platform
