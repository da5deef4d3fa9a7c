# The engine's sound through OpenAL Soft.
find_package(OpenAL REQUIRED)
gh_add_module(gh_platform_openal DIRS openal DEPS gh_engine OpenAL::OpenAL)
