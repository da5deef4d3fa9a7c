// The data folder when things go wrong around it: a store that cannot be opened or written,
// a second copy of the game, values that another program stored. Whatever happens, the
// progress that the folder holds is never lost, and the terminal and the exit code say what
// became of this run's progress.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/Glosshop.h"
#include "e2e/support/SqliteEdit.h"

namespace {

using e2e::Glosshop;
using e2e::TempFolder;
using nlohmann::json;

std::vector<std::string> PlayArgs(const std::string& dataDir, int levels) {
  return {"--headless", "--autoplay", "--levels",   std::to_string(levels),
          "--seed",     "7",          "--data-dir", dataDir};
}

// A data folder whose store holds a player at level 2 after one played level.
std::string FolderAtLevelTwo(const TempFolder& scratch) {
  const std::string dataDir = scratch / "data";
  const e2e::Run first = Glosshop(PlayArgs(dataDir, 1), scratch);
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(e2e::SaveGame(e2e::DumpPrefs(dataDir, scratch))["Level"], 2);
  return dataDir;
}

TEST(StoreTroubleTest, TextThatIsNotUtf8IsDumpedEscapedAsValidJson) {
  TempFolder scratch;
  const std::string dataDir = FolderAtLevelTwo(scratch);
  e2e::SqliteEdit sqlite;
  ASSERT_TRUE(sqlite.Exec(dataDir + "/prefs.sqlite",
                          "INSERT INTO prefs VALUES ('save_game.corrupt', "
                          "CAST(x'7b224c6576656c223a39ff' AS TEXT))"))
      << sqlite.error();
  const e2e::Run run = Glosshop({"--dump-prefs", "--data-dir", dataDir}, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json prefs = e2e::LastJsonLine(run.out);
  ASSERT_TRUE(prefs.is_object()) << run.out;
  EXPECT_EQ(prefs["save_game.corrupt"], "{\"Level\":9\\xFF");
  EXPECT_NE(run.err.find("\\xNN in \"save_game.corrupt\""), std::string::npos) << run.err;
  EXPECT_EQ(e2e::SaveGame(prefs)["Level"], 2);
}

TEST(StoreTroubleTest, DumpingTheStoreCreatesChangesAndMovesNothing) {
  TempFolder scratch;
  const std::string missing = scratch / "never-made";
  const e2e::Run none = Glosshop({"--dump-prefs", "--data-dir", missing}, scratch);
  EXPECT_EQ(none.exitCode, 0) << none.err;
  EXPECT_EQ(none.out, "{}\n");
  EXPECT_FALSE(e2e::fs::exists(missing)) << "the dump made a data folder";

  const std::string dataDir = scratch / "data";
  e2e::fs::create_directories(dataDir);
  const std::string garbage = "not a database at all, not even close";
  e2e::WriteText(dataDir + "/prefs.sqlite", garbage);
  const e2e::Run damaged = Glosshop({"--dump-prefs", "--data-dir", dataDir}, scratch);
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_EQ(damaged.out, "");
  EXPECT_NE(damaged.err.find("is damaged"), std::string::npos) << damaged.err;
  EXPECT_NE(damaged.err.find("nothing was changed"), std::string::npos) << damaged.err;
  std::vector<std::string> files;
  for (const auto& entry : e2e::fs::directory_iterator(dataDir)) {
    files.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(files, std::vector<std::string>{"prefs.sqlite"});
  EXPECT_TRUE(e2e::ReadText(dataDir + "/prefs.sqlite") == garbage);
}

}  // namespace
