/*
 * Damages the game's stored progress in two ways, one value inside the store or the whole store
 * file, and checks that the next run still plays, keeps the damaged bytes and saves anew. Both
 * tests go through the same seeded one-level run, so a new player who wins always ends at level 2.
 * The damage has to be written while no game is running, and the store is read back only after the
 * run has ended.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/support/Glosshop.h"
#include "e2e/support/SqliteEdit.h"

namespace {

using e2e::Glosshop;
using e2e::TempFolder;
using nlohmann::json;

e2e::Run PlayOneLevel(const TempFolder& scratch, const std::string& dataDir) {
  return Glosshop(
      {"--headless", "--autoplay", "--levels", "1", "--seed", "7", "--data-dir", dataDir, "--json"},
      scratch);
}

// The files in `dataDir` whose names match `pattern`.
std::vector<e2e::fs::path> FilesMatching(const std::string& dataDir, const std::regex& pattern) {
  std::vector<e2e::fs::path> found;
  for (const auto& entry : e2e::fs::directory_iterator(dataDir)) {
    if (std::regex_match(entry.path().filename().string(), pattern)) found.push_back(entry.path());
  }
  return found;
}

TEST(DataFolderTest, AnUnreadableSaveGameIsKeptAsideAndANewPlayerPlays) {
  TempFolder scratch;
  const std::string dataDir = scratch / "data";
  ASSERT_EQ(PlayOneLevel(scratch, dataDir).exitCode, 0);
  // Guards the setup: with level 2 really stored, a later start at level 1 can only mean that the
  // save was not used.
  ASSERT_EQ(e2e::SaveGame(e2e::DumpPrefs(dataDir, scratch))["Level"], 2);

  // JSON cut off after a key, so it cannot be parsed. Its level 9 fits neither the old save nor a
  // new player, so a half-read save would show up.
  const std::string damaged = R"({"Level":9,"softCurrency":)";
  e2e::SqliteEdit sqlite;
  ASSERT_TRUE(sqlite.ReplaceText(dataDir + "/prefs.sqlite", "save_game", damaged))
      << sqlite.error();

  const e2e::Run run = PlayOneLevel(scratch, dataDir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json summary = e2e::LastJsonLine(run.out);
  ASSERT_TRUE(summary.is_object()) << run.out;
  ASSERT_EQ(summary["levels"].size(), 1u);
  EXPECT_EQ(summary["levels"][0]["level"], 1) << "a new player starts at level 1";
  EXPECT_EQ(summary["levels"][0]["won"], true);

  const json prefs = e2e::DumpPrefs(dataDir, scratch);
  EXPECT_EQ(prefs["save_game.corrupt"], damaged) << "the unreadable text is kept as it was";
  const json save = e2e::SaveGame(prefs);
  ASSERT_TRUE(save.is_object()) << prefs;
  EXPECT_EQ(save["Level"], 2);
  EXPECT_EQ(save["softCurrency"], summary["softCurrency"]);
  EXPECT_NE(e2e::ReadText(dataDir + "/glosshop.log").find("save_game.corrupt"), std::string::npos)
      << "the game log says where the text went";
}

TEST(DataFolderTest, AGarbageStoreIsMovedAsideAndTheGameStillPlays) {
  TempFolder scratch;
  const std::string dataDir = scratch / "data";
  e2e::fs::create_directories(dataDir);
  std::string garbage;
  // 37 is odd, so the bytes run through all 256 values before repeating: 11, 48, 85 and so on, 16
  // rounds in 4096 bytes. The first byte already differs from the S that opens an SQLite file.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
  e2e::WriteText(dataDir + "/prefs.sqlite", garbage);

  const e2e::Run run = PlayOneLevel(scratch, dataDir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json summary = e2e::LastJsonLine(run.out);
  ASSERT_TRUE(summary.is_object()) << run.out;
  EXPECT_EQ(summary["finalLevel"], 2);

  // The whole name has to match: eight digits, T, six digits and Z after the fixed part.
  const std::regex movedAside(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6}Z)");
  const std::vector<e2e::fs::path> moved = FilesMatching(dataDir, movedAside);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_TRUE(e2e::ReadText(moved[0]) == garbage) << "the garbage is kept byte for byte";
  EXPECT_NE(e2e::ReadText(dataDir + "/glosshop.log").find(moved[0].string()), std::string::npos)
      << "the game log names where it went";
  // The fresh store took the game's save.
  EXPECT_EQ(e2e::SaveGame(e2e::DumpPrefs(dataDir, scratch))["Level"], 2);
}

}  // namespace
