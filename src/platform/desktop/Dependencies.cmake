# The desktop platform: an SDL2 window with an OpenGL 3.3 core context (functions loaded
# through libepoxy), drawn by the shared GL renderer, with OpenAL for sound. A thread finds the
# fonts through fontconfig and bakes the font atlas while the window opens.
find_package(SDL2 REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(Threads REQUIRED)
gh_add_module(gh_platform_desktop
  DIRS desktop
  DEPS gh_platform_gl gh_platform_openal SDL2::SDL2 PkgConfig::GH_EPOXY Fontconfig::Fontconfig
       Threads::Threads)
