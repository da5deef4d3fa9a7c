#include "app/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

std::string ResolveDataFolder(const std::string& requested) {
  if (!requested.empty()) return requested;
  // The XDG rules say a relative path in XDG_DATA_HOME is invalid and to be ignored: it would
  // name a different folder from each working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return (fs::path(xdg) / "glosshop").string();
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return (fs::path(home) / ".local" / "share" / "glosshop").string();
  }
  return "glosshop-data";
}

bool PrepareDataFolder(const std::string& folder, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    error = "the data folder " + folder + " cannot be created" + (ec ? ": " + ec.message() : "");
    return false;
  }
  const fs::path probe = fs::path(folder) / ".write-test";
  {
    std::ofstream out(probe);
    if (!out) {
      error = "the data folder " + folder + " is not writable";
      return false;
    }
  }
  fs::remove(probe, ec);
  return true;
}

}  // namespace app
