#include "content/AssetPaths.h"

#include <cstdlib>

#ifndef GH_ASSETS_DIR
#error "GH_ASSETS_DIR names the assets folder; the content library's CMakeLists sets it"
#endif

namespace content {

std::filesystem::path AssetsDir() {
  const char* overridden = std::getenv("GLOSSHOP_ASSETS");
  if (overridden != nullptr && overridden[0] != '\0') return std::filesystem::path(overridden);
  return std::filesystem::path(GH_ASSETS_DIR);
}

std::filesystem::path AssetPath(std::string_view name) { return AssetsDir() / name; }

}  // namespace content
