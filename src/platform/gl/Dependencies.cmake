# The OpenGL renderer that the desktop window and the browser share.
if(EMSCRIPTEN)
  # WebGL2 is OpenGL ES 3.0. stb's implementations are compiled by the web platform (Debian's
  # libstb is a host library).
  gh_add_module(gh_platform_gl DIRS gl DEPS gh_engine gh_host_stb)
  target_compile_definitions(gh_platform_gl PUBLIC GH_GL_ES3)
  target_link_options(gh_platform_gl PUBLIC -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
else()
  # Natively its functions are loaded through libepoxy (OpenGL 3.3 core); stb_truetype bakes
  # the font atlas and stb_image_write saves frames. Debian's stb ships the implementations
  # compiled into libstb; the headers are declarations.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(GH_EPOXY REQUIRED IMPORTED_TARGET epoxy)
  pkg_check_modules(GH_STB REQUIRED IMPORTED_TARGET stb)
  gh_add_module(gh_platform_gl DIRS gl DEPS gh_engine PkgConfig::GH_EPOXY PkgConfig::GH_STB)
endif()
