# Helpers that keep every library of the project on the same flags.

# Warnings that every target of our own code builds with; -Werror keeps them at zero.
function(gh_project_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  # g++ 12 reports false overlaps in std::string concatenation at -O2 and above.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(GH_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# gh_add_module(<name> DIRS <folders>... [DEPS <targets>...])
# A static library made of every .cpp under the folders. Headers are included as
# "engine/scene/GameObject.h", so the include root is src/.
function(gh_add_module name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  set(headers)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS "${dir}/*.cpp")
    file(GLOB_RECURSE h CONFIGURE_DEPENDS "${dir}/*.h")
    list(APPEND sources ${s})
    list(APPEND headers ${h})
  endforeach()
  if(NOT sources)
    # Headers only (or nothing yet): an interface library keeps the dependency graph whole.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  gh_project_options(${name})
endfunction()
