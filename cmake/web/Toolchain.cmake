# The web build: emscripten's compilers and its CMake platform, found from `emcc` on PATH
# (Debian's emscripten package puts it in /usr/share/emscripten). The project's own settings
# for the browser (flags, header-only libraries, the page) are in Web.cmake.
if(NOT EMSCRIPTEN_ROOT_PATH)
  find_program(GH_EMCC emcc REQUIRED)
  foreach(candidate "$ENV{EMSCRIPTEN}" /usr/share/emscripten /usr/lib/emscripten)
    if(candidate AND EXISTS "${candidate}/cmake/Modules/Platform/Emscripten.cmake")
      set(EMSCRIPTEN_ROOT_PATH "${candidate}")
      break()
    endif()
  endforeach()
  if(NOT EMSCRIPTEN_ROOT_PATH)
    message(FATAL_ERROR "emscripten's CMake files were not found; install the Debian package "
                        "emscripten or set EMSCRIPTEN to its folder")
  endif()
endif()
# Node 20 has fetch(), which this emscripten then tries on the .wasm file's path.
find_program(GH_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${GH_NODE};--no-experimental-fetch"
    CACHE STRING "How the test programs run: under Node")
include("${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake")
