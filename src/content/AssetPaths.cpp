#include "content/AssetPaths.h"

#include <cstdlib>

#if !defined(GH_ASSETS_DIR) || !defined(GH_INSTALLED_ASSETS)
#error \
    "GH_ASSETS_DIR and GH_INSTALLED_ASSETS name the assets folders; the content library's CMakeLists sets them"
#endif

namespace content {

namespace {

// An installed game keeps its assets at GH_INSTALLED_ASSETS from the folder of its
// executable (share/glosshop/assets beside bin/), wherever it was installed to. Empty where
// the running executable cannot be found or has no assets beside it.
std::filesystem::path InstalledAssetsDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const std::filesystem::path dir = (exe.parent_path() / GH_INSTALLED_ASSETS).lexically_normal();
  return std::filesystem::is_regular_file(dir / "scene.json", ec) ? dir : std::filesystem::path();
}

}  // namespace

std::filesystem::path AssetsDir() {
  const char* overridden = std::getenv("GLOSSHOP_ASSETS");
  if (overridden != nullptr && overridden[0] != '\0') return std::filesystem::path(overridden);
  static const std::filesystem::path installed = InstalledAssetsDir();
  if (!installed.empty()) return installed;
  return std::filesystem::path(GH_ASSETS_DIR);
}

std::filesystem::path AssetPath(std::string_view name) { return AssetsDir() / name; }

}  // namespace content
