# The engine's sound through OpenAL: OpenAL Soft natively, emscripten's own OpenAL (on the
# browser's Web Audio) in the browser.
if(EMSCRIPTEN)
  gh_add_module(gh_platform_openal DIRS openal DEPS gh_engine)
  target_link_libraries(gh_platform_openal PUBLIC openal)
else()
  find_package(OpenAL REQUIRED)
  gh_add_module(gh_platform_openal DIRS openal DEPS gh_engine OpenAL::OpenAL)
endif()
