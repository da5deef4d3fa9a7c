# The desktop platform: an SDL2 window with an OpenGL 3.3 core context (functions loaded
# through libepoxy), OpenAL for sound, stb_truetype for text and stb_image_write for
# screenshots. Every library comes from the distribution's packages.
find_package(SDL2 REQUIRED)
find_package(OpenAL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GH_EPOXY REQUIRED IMPORTED_TARGET epoxy)
# Debian's stb ships the implementations compiled into libstb; the headers are declarations.
pkg_check_modules(GH_STB REQUIRED IMPORTED_TARGET stb)

gh_add_module(gh_platform_desktop
  DIRS desktop
  DEPS gh_engine SDL2::SDL2 OpenAL::OpenAL PkgConfig::GH_EPOXY PkgConfig::GH_STB)
