# The browser platform. Its input, storage and file pieces are plain C++ and are built (and
# tested) natively too; browser/ talks to the page through emscripten's html5 and WebGL APIs.
file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
file(GLOB web_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.h)
if(EMSCRIPTEN)
  file(GLOB browser_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/browser/*.cpp)
  file(GLOB browser_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/browser/*.h)
  list(APPEND web_sources ${browser_sources})
  list(APPEND web_headers ${browser_headers})
endif()
add_library(gh_platform_web STATIC ${web_sources} ${web_headers})
target_include_directories(gh_platform_web PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(gh_platform_web PUBLIC gh_engine nlohmann_json::nlohmann_json)
gh_project_options(gh_platform_web)
if(EMSCRIPTEN)
  target_link_libraries(gh_platform_web PUBLIC gh_platform_gl gh_platform_openal gh_host_stb)
  # Third-party code, compiled as it comes.
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/browser/StbImplementation.cpp
                              PROPERTIES COMPILE_OPTIONS -w)
endif()
