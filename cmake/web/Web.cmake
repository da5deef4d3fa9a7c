# The browser build's settings, read by the top CMakeLists when the compiler is emscripten's.
#
# - C++ exceptions are needed (the engine catches component errors, CLI11 throws): WebAssembly
#   exceptions, which Node 20 and Chromium run and which give the smallest code.
# - libc++ 13 lacks a few C++20 pieces the code uses; libcxx13/ and ../clang14/ (the
#   <source_location> that the fuzz build shares) fill them in from clang's builtins.
# - Header-only libraries come from the host's Debian packages, reached through links in the
#   build folder so that no host include folder (with the host's C library) is searched.
# - The game's data files are packed at /assets; the fonts, cut down to the characters the
#   game draws, at /fonts.

set(GH_BUILD_DESKTOP OFF CACHE BOOL "No SDL2 desktop platform in the browser" FORCE)
set(GH_ASSETS_DIR "/assets")

# emcc's JavaScript minifier needs acorn, which Debian installs for Node under /usr/share/nodejs;
# a Node that is not Debian's own does not look there.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/libcxx13
                    ${CMAKE_CURRENT_LIST_DIR}/../clang14)

set(GH_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${GH_HOST_INCLUDE})
function(gh_host_headers name)
  set(found "")
  foreach(root /usr/include /usr/local/include)
    if(EXISTS ${root}/${name})
      set(found ${root}/${name})
      break()
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "the host headers ${name}/ were not found (scripts/install-deps.sh "
                        "installs them)")
  endif()
  file(CREATE_LINK ${found} ${GH_HOST_INCLUDE}/${name} SYMBOLIC)
endfunction()
foreach(dir glm nlohmann CLI stb)
  gh_host_headers(${dir})
endforeach()

function(gh_host_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${ARGN})
endfunction()
gh_host_library(glm::glm ${GH_HOST_INCLUDE})
gh_host_library(nlohmann_json::nlohmann_json ${GH_HOST_INCLUDE})
gh_host_library(CLI11::CLI11 ${GH_HOST_INCLUDE})
gh_host_library(gh_host_stb ${GH_HOST_INCLUDE}/stb)

# GoogleTest from Debian's sources, compiled for the browser's runtime like the rest.
if(GH_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  find_path(GH_GTEST_SOURCE CMakeLists.txt PATHS /usr/src/googletest NO_DEFAULT_PATH
            NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  add_subdirectory(${GH_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# The first download of a phone matters more than the last percent of speed.
set(CMAKE_C_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL "-Oz")
