# The OpenGL renderer that the desktop window and the browser share. Natively its functions
# are loaded through libepoxy (OpenGL 3.3 core); stb_truetype bakes the font atlas and
# stb_image_write saves frames. Debian's stb ships the implementations compiled into libstb;
# the headers are declarations.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GH_EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(GH_STB REQUIRED IMPORTED_TARGET stb)
gh_add_module(gh_platform_gl DIRS gl DEPS gh_engine PkgConfig::GH_EPOXY PkgConfig::GH_STB)
