// Where the game keeps its data when no --data-dir is given: the XDG base directory rules.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/DataFolder.h"

namespace {

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolderPathTest, FollowsAnAbsoluteXdgDataHomeAndIgnoresARelativeOne) {
  struct Case {
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string requested;
    std::string folder;
  };
  const Case cases[] = {
      {"/data/xdg", "/home/ann", "", "/data/xdg/glosshop"},
      // The XDG rules: a relative path is invalid and ignored.
      {"relative/xdg", "/home/ann", "", "/home/ann/.local/share/glosshop"},
      {"./xdg", "/home/ann", "", "/home/ann/.local/share/glosshop"},
      {"", "/home/ann", "", "/home/ann/.local/share/glosshop"},
      {std::nullopt, "/home/ann", "", "/home/ann/.local/share/glosshop"},
      {"relative/xdg", std::nullopt, "", "glosshop-data"},
      {"/data/xdg", "/home/ann", "given/dir", "given/dir"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("XDG_DATA_HOME=" + c.xdg.value_or("(unset)") +
                 " HOME=" + c.home.value_or("(unset)") + " --data-dir " + c.requested);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(app::ResolveDataFolder(c.requested), c.folder);
  }
}

}  // namespace
