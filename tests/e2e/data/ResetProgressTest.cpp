// --reset-progress on a data folder: the saved player becomes a new one, nothing is asked,
// the terminal says what went, and everything else in the store stays.

#include <gtest/gtest.h>

#include <string>

#include "e2e/support/Glosshop.h"
#include "e2e/support/SqliteEdit.h"

namespace {

using e2e::Glosshop;
using e2e::TempFolder;
using nlohmann::json;

// Runs the game as a command on a scratch data folder and judges it by its exit code, its output
// and the store's entries dumped afterwards. Play earns progress with a fixed seed, Reset issues
// the reset alone, and both return the finished run for the test to check. Progress lives only in
// the folder between these calls, so their order is the test: play, dump, reset, dump again, then
// play on.
e2e::Run Play(const TempFolder& scratch, const std::string& dataDir, int levels) {
  return Glosshop({"--headless", "--autoplay", "--levels", std::to_string(levels), "--seed", "7",
                   "--data-dir", dataDir, "--json"},
                  scratch);
}

e2e::Run Reset(const TempFolder& scratch, const std::string& dataDir) {
  return Glosshop({"--reset-progress", "--data-dir", dataDir}, scratch);
}

TEST(ResetProgressTest, TheSavedLevelAndCoinsGoTheRestStaysAndTheNextGameStartsAtLevel1) {
  TempFolder scratch;
  const std::string dataDir = scratch / "data";
  ASSERT_EQ(Play(scratch, dataDir, 3).exitCode, 0);
  const json before = e2e::DumpPrefs(dataDir, scratch);
  // Three won levels lead from level 1 to level 4. The coins must be above 0 here, or finding 0
  // after the reset would prove nothing.
  const json saved = e2e::SaveGame(before);
  ASSERT_EQ(saved["Level"], 4);
  ASSERT_GT(saved["softCurrency"].get<int>(), 0);

  const e2e::Run reset = Reset(scratch, dataDir);
  ASSERT_EQ(reset.exitCode, 0) << reset.err;
  // dump() turns the coin number into text, so the message must name what this player had: 250
  // coins would make "removed level 4 and 250 coins".
  const std::string removed = "removed level 4 and " + saved["softCurrency"].dump() + " coins";
  EXPECT_NE(reset.out.find(removed), std::string::npos) << reset.out;
  EXPECT_EQ(reset.out.find("frames in"), std::string::npos) << "no game was played";

  const json after = e2e::DumpPrefs(dataDir, scratch);
  const json save = e2e::SaveGame(after);
  EXPECT_EQ(save["Level"], 1);
  EXPECT_EQ(save["softCurrency"], 0);
  // Walks the entries from before the reset, so one that is lost or altered fails here, while one
  // that the reset adds is not looked at.
  for (const auto& [key, value] : before.items()) {
    if (key != "save_game") {
      EXPECT_EQ(after[key], value) << key << " stays as it was";
    }
  }

  const e2e::Run next = Play(scratch, dataDir, 1);
  ASSERT_EQ(next.exitCode, 0) << next.err;
  const json summary = e2e::LastJsonLine(next.out);
  ASSERT_TRUE(summary.is_object()) << next.out;
  EXPECT_EQ(summary["levels"][0]["level"], 1);

  // That game won level 1; a reset takes level 2 away, and one more finds nothing to take.
  const e2e::Run again = Reset(scratch, dataDir);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_NE(again.out.find("removed level 2 and"), std::string::npos) << again.out;
  // No game runs between these two resets, so the second meets the new player that the first one
  // stored.
  const e2e::Run twice = Reset(scratch, dataDir);
  EXPECT_NE(twice.out.find("removed nothing"), std::string::npos) << twice.out;
}

TEST(ResetProgressTest, AnUnreadableSaveGameIsKeptAsideAndAFolderWithoutAStoreIsLeftAlone) {
  TempFolder scratch;
  // Only a path: nothing creates this folder before the reset is pointed at it.
  const std::string empty = scratch / "empty";
  const e2e::Run nothing = Reset(scratch, empty);
  EXPECT_EQ(nothing.exitCode, 0);
  EXPECT_NE(nothing.out.find("nothing to reset"), std::string::npos) << nothing.out;
  EXPECT_FALSE(e2e::fs::exists(empty + "/prefs.sqlite")) << "no store is made for nothing";

  const std::string dataDir = scratch / "data";
  ASSERT_EQ(Play(scratch, dataDir, 1).exitCode, 0);
  // The text breaks off after a colon, so it is not whole JSON. Play has to come first, because
  // the edit replaces an entry of a store that already exists.
  const std::string damaged = R"({"Level":9,"softCurrency":)";
  e2e::SqliteEdit sqlite;
  ASSERT_TRUE(sqlite.ReplaceText(dataDir + "/prefs.sqlite", "save_game", damaged))
      << sqlite.error();
  const e2e::Run reset = Reset(scratch, dataDir);
  ASSERT_EQ(reset.exitCode, 0) << reset.err;
  EXPECT_NE(reset.out.find("save_game.corrupt"), std::string::npos) << reset.out;
  const json prefs = e2e::DumpPrefs(dataDir, scratch);
  EXPECT_EQ(prefs["save_game.corrupt"], damaged) << "kept as it was";
  EXPECT_EQ(e2e::SaveGame(prefs)["Level"], 1);
}

}  // namespace
