// Where the data folder is, and what the player is told when its path stands in the way: each
// message names the real cause, and nothing in the folder is taken for what it is not.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/Glosshop.h"

namespace {

using e2e::Glosshop;
using e2e::TempFolder;

TEST(DataFolderPathTest, APathThatCannotHoldTheDataSaysWhy) {
  struct Case {
    const char* name;
    // Gives the --data-dir to use, with whatever stands in its way in place.
    std::function<std::string(const TempFolder& scratch)> arrange;
    int exitCode;
    std::string said;  // on the terminal; may name the scratch folder as "<scratch>"
  };
  const Case cases[] = {
      {"a symbolic link to a missing place",
       [](const TempFolder& scratch) {
         e2e::fs::create_symlink(scratch / "unplugged-drive/glosshop", scratch / "data");
         return scratch / "data";
       },
       1,
       "the data folder <scratch>/data cannot be created: it is a symbolic link to "
       "<scratch>/unplugged-drive/glosshop, which does not exist"},
      {"a folder below a symbolic link to a missing place",
       [](const TempFolder& scratch) {
         e2e::fs::create_symlink(scratch / "gone", scratch / "games");
         return scratch / "games/glosshop";
       },
       1,
       "cannot be created: its part <scratch>/games is a symbolic link to <scratch>/gone, which "
       "does not exist"},
      {"a path longer than SQLite opens",
       [](const TempFolder& scratch) {
         std::string dataDir = scratch.path().string();
         while (dataDir.size() < 500) dataDir += "/" + std::string(100, 'd');
         return dataDir;
       },
       3, "bytes long, and SQLite opens no store whose path is longer than 504 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder scratch;
    const std::string dataDir = c.arrange(scratch);
    const e2e::Run run = Glosshop(e2e::PlayArgs(dataDir, 1), scratch);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    std::string said = c.said;
    for (auto at = said.find("<scratch>"); at != std::string::npos; at = said.find("<scratch>")) {
      said.replace(at, 9, scratch.path().string());
    }
    EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
  }
}

// A folder named like the game's write probe is the player's: the folder is still writable.
TEST(DataFolderPathTest, AnythingInTheFolderLeavesItWritable) {
  TempFolder scratch;
  const std::string dataDir = scratch / "data";
  e2e::fs::create_directories(dataDir + "/.write-test");
  e2e::WriteText(dataDir + "/.write-test/kept", "the player's");
  const e2e::Run run = Glosshop(e2e::PlayArgs(dataDir, 1), scratch);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(e2e::ReadText(dataDir + "/.write-test/kept"), "the player's");
  for (const auto& entry : e2e::fs::directory_iterator(dataDir)) {
    EXPECT_EQ(entry.path().filename().string().rfind(".write-test-", 0), std::string::npos)
        << "the probe was left: " << entry.path();
  }
}

// The XDG base directory rules: a relative $XDG_DATA_HOME is invalid and ignored.
TEST(DataFolderPathTest, ARelativeXdgDataHomeIsIgnored) {
  struct Case {
    const char* xdg;
    const char* folder;  // below the scratch folder
  };
  const Case cases[] = {
      {"relative/share", "home/.local/share/glosshop"},
      {"<scratch>/xdg", "xdg/glosshop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg);
    TempFolder scratch;
    std::string xdg = c.xdg;
    if (xdg.rfind("<scratch>", 0) == 0) xdg.replace(0, 9, scratch.path().string());
    const std::vector<std::string> args = {"--headless", "--autoplay", "--levels", "1"};
    const e2e::Run run =
        e2e::RunShell("cd " + e2e::ShellQuote(scratch.path().string()) + " && " +
                          e2e::GlosshopCommand(
                              args, {{}, {"XDG_DATA_HOME=" + xdg, "HOME=" + (scratch / "home")}}),
                      scratch);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(e2e::fs::exists(scratch.path() / c.folder / "prefs.sqlite")) << run.out;
    EXPECT_FALSE(e2e::fs::exists(scratch.path() / "relative")) << "a relative folder was used";
  }
}

}  // namespace
