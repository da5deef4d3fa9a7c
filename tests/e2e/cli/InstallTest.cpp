// make install: the game under a prefix with its assets beside it (where the installed game
// finds them, wherever the prefix is), a desktop entry and an icon; and make uninstall's way
// of taking every file away again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/Glosshop.h"

namespace {

using e2e::TempFolder;
using e2e::fs::path;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

TEST(InstallTest, InstallsTheGameWithItsAssetsADesktopEntryAndAnIconAndUninstallsThem) {
  TempFolder scratch;
  const path prefix = scratch.path() / "prefix";
  const e2e::Run install = e2e::RunShell("cmake --install " + e2e::ShellQuote(GH_BINARY_DIR) +
                                             " --prefix " + e2e::ShellQuote(prefix.string()),
                                         scratch);
  ASSERT_EQ(install.exitCode, 0) << install.out << install.err;

  const path game = prefix / "bin" / "glosshop";
  const path assets = prefix / "share" / "glosshop" / "assets";
  EXPECT_TRUE(e2e::fs::exists(game));
  EXPECT_TRUE(e2e::fs::exists(assets / "scene.json"));
  EXPECT_TRUE(e2e::fs::exists(assets / "ZelAdSettings.json"));

  // The installed game reads its own copy of the assets.
  const e2e::Run run =
      e2e::RunShell(e2e::ShellQuote(game.string()) + " --headless --frames 5 --data-dir " +
                        e2e::ShellQuote(scratch / "data"),
                    scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(
      e2e::ReadText(scratch / "data/glosshop.log").find("Content: assets from " + assets.string()),
      std::string::npos);

  const std::string entry = e2e::ReadText(prefix / "share/applications/glosshop.desktop");
  for (const char* line : {"[Desktop Entry]", "Type=Application", "Name=Gloss Hop", "Exec=glosshop",
                           "Icon=glosshop", "Terminal=false"}) {
    EXPECT_NE(entry.find(std::string(line) + "\n"), std::string::npos) << line;
  }
  EXPECT_NE(entry.find("Categories=Game;"), std::string::npos);
  const std::string icon = e2e::ReadText(prefix / "share/icons/hicolor/scalable/apps/glosshop.svg");
  EXPECT_NE(icon.find("<svg"), std::string::npos);

  // make uninstall: every file of the install manifest removed.
  const std::string manifest = std::string(GH_BINARY_DIR) + "/install_manifest.txt";
  const std::vector<std::string> installed = Lines(e2e::ReadText(manifest));
  EXPECT_GE(installed.size(), 5u);
  const e2e::Run uninstall =
      e2e::RunShell("xargs -a " + e2e::ShellQuote(manifest) + " -d '\\n' rm -f --", scratch);
  ASSERT_EQ(uninstall.exitCode, 0) << uninstall.err;
  for (const std::string& file : installed) EXPECT_FALSE(e2e::fs::exists(file)) << file;
  int left = 0;
  for (const auto& entry : e2e::fs::recursive_directory_iterator(prefix)) {
    left += entry.is_regular_file() ? 1 : 0;
  }
  EXPECT_EQ(left, 0) << "files left under the prefix";
}

}  // namespace
