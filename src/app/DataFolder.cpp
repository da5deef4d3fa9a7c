#include "app/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

namespace {

// The first part of `folder` (itself included) that is a symbolic link to nothing, or empty.
fs::path DanglingLink(const fs::path& folder) {
  fs::path prefix;
  for (const fs::path& part : folder) {
    prefix /= part;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(prefix, ec)) && !fs::exists(prefix, ec)) return prefix;
  }
  return {};
}

}  // namespace

std::string ResolveDataFolder(const std::string& requested) {
  if (!requested.empty()) return requested;
  // A relative $XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules ask.
  if (const char* xdg = std::getenv("XDG_DATA_HOME");
      xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) {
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
    if (const fs::path link = DanglingLink(folder); !link.empty()) {
      std::error_code readError;
      const fs::path target = fs::read_symlink(link, readError);
      const std::string what = link == fs::path(folder) ? "it" : "its part " + link.string();
      error = "the data folder " + folder + " cannot be created: " + what +
              " is a symbolic link to " + (readError ? "a place" : target.string()) +
              ", which does not exist";
      return false;
    }
    error = "the data folder " + folder + " cannot be created" + (ec ? ": " + ec.message() : "");
    return false;
  }
  // A probe of its own name, which nothing in the folder can already have.
  std::string probe = (fs::path(folder) / ".write-test-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    error = "the data folder " + folder + " is not writable: " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace app
