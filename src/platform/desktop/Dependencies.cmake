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

# The window's icon: the 64 px PNG that scripts/make-icons.sh makes from the game's SVG art,
# its bytes built into the library.
set(GH_ICONS_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(GH_WINDOW_ICON_PNG ${GH_ICONS_DIR}/hicolor/64x64/apps/glosshop.png)
set(GH_WINDOW_ICON_CPP ${CMAKE_CURRENT_BINARY_DIR}/generated/WindowIconPng.cpp)
add_custom_command(
  OUTPUT ${GH_WINDOW_ICON_PNG}
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/make-icons.sh ${GH_ICONS_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make-icons.sh ${PROJECT_SOURCE_DIR}/packaging/glosshop.svg
          ${PROJECT_SOURCE_DIR}/packaging/glosshop-maskable.svg
  COMMENT "Making the game's PNG icons from its SVG art")
add_custom_command(
  OUTPUT ${GH_WINDOW_ICON_CPP}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${GH_WINDOW_ICON_PNG} -DOUTPUT=${GH_WINDOW_ICON_CPP}
          -DNAME=kWindowIconPng -P ${CMAKE_CURRENT_SOURCE_DIR}/desktop/EmbedFile.cmake
  DEPENDS ${GH_WINDOW_ICON_PNG} ${CMAKE_CURRENT_SOURCE_DIR}/desktop/EmbedFile.cmake)
target_sources(gh_platform_desktop PRIVATE ${GH_WINDOW_ICON_CPP})
