// The data folder when things go wrong around it: a store that cannot be opened or written,
// a second copy of the game, values that another program stored. Whatever happens, the
// progress that the folder holds is never lost, and the terminal and the exit code say what
// became of this run's progress.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/Glosshop.h"
#include "e2e/support/SqliteEdit.h"

namespace {

using e2e::Glosshop;
using e2e::TempFolder;
using nlohmann::json;

// Puts a data folder into a troubled state, runs the game on it, and compares what the run says
// with what the store holds afterwards. Most tests start from FolderAtLevelTwo, so a level other
// than 2 in a later dump means that progress was gained or lost. SqliteEdit plays the other
// program that locks or alters the store, and it does so before the run under test starts. The
// final dump then reads the store through the game itself.
constexpr int kNotSaved = 3;
// Kept apart from kNotSaved: that run plays and loses its progress at the end, while this one is
// turned away before it plays.
constexpr int kFolderInUse = 4;

// Moves on by one character after each match, so overlapping matches count too: "aa" is found
// twice in "aaa". The tests use it where a message must appear exactly once, which a plain find
// cannot show.
int Count(const std::string& text, const std::string& fragment) {
  int count = 0;
  for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) {
    ++count;
  }
  return count;
}

// Matches ".corrupt" anywhere in a file name, since a store moved aside carries a time after it.
// The folder must exist, or the iterator throws.
int MovedAsideCount(const std::string& dataDir) {
  int count = 0;
  for (const auto& entry : e2e::fs::directory_iterator(dataDir)) {
    if (entry.path().filename().string().find(".corrupt") != std::string::npos) ++count;
  }
  return count;
}

// A data folder whose store holds a player at level 2 after one played level.
std::string FolderAtLevelTwo(const TempFolder& scratch) {
  const std::string dataDir = scratch / "data";
  const e2e::Run first = Glosshop(e2e::PlayArgs(dataDir, 1), scratch);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and so does not compile in a
  // function that returns a string. A failure here is recorded and the calling test still goes on.
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(e2e::SaveGame(e2e::DumpPrefs(dataDir, scratch))["Level"], 2);
  return dataDir;
}

TEST(StoreTroubleTest, AStoreThatCannotBeOpenedIsLeftAsItIsAndTheRunSaysItIsNotSaved) {
  TempFolder scratch;
  const std::string dataDir = FolderAtLevelTwo(scratch);
  const std::string store = dataDir + "/prefs.sqlite";
  // Read before the lock is taken, so the comparison after the run covers every byte of the
  // store's file.
  const std::string stored = e2e::ReadText(store);

  e2e::SqliteEdit otherProgram;
  ASSERT_TRUE(otherProgram.Hold(store)) << otherProgram.error();
  std::vector<std::string> args = e2e::PlayArgs(dataDir, 1);
  args.push_back("--json");
  const e2e::Run run = Glosshop(args, scratch);
  // The lock must last for the whole run and end before the dump below, which has to open the same
  // store.
  otherProgram.Release();

  EXPECT_EQ(run.exitCode, kNotSaved) << run.err;
  EXPECT_NE(run.err.find("cannot be opened (database is locked)"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("keeps its progress in memory"), std::string::npos) << run.err;
  const json summary = e2e::LastJsonLine(run.out);
  ASSERT_TRUE(summary.is_object()) << run.out;
  // The default is the wrong answer on purpose: a summary without "saved" reads as true and fails,
  // instead of passing unnoticed.
  EXPECT_EQ(summary.value("saved", true), false);
  EXPECT_NE(summary.value("saveProblem", "").find("database is locked"), std::string::npos);

  EXPECT_EQ(MovedAsideCount(dataDir), 0) << "a healthy store was moved aside";
  EXPECT_TRUE(e2e::ReadText(store) == stored) << "the store's file was changed";
  const json save = e2e::SaveGame(e2e::DumpPrefs(dataDir, scratch));
  EXPECT_EQ(save["Level"], 2) << "the saved progress was lost";
  EXPECT_EQ(save["softCurrency"], 250);
}

TEST(StoreTroubleTest, SavesThatFailAreToldOnceAndTheSummaryAndExitCodeSaySo) {
  struct Case {
    const char* name;
    const char* sql;
    // A part of the reason that the terminal must give, so a general failure message is not
    // enough.
    const char* because;
  };
  // Three ways for a write to fail while the entries stay readable. SQLite refuses an INSERT into
  // a view that has no INSTEAD OF trigger; RAISE(ABORT) fails the statement with the trigger's own
  // text; RAISE(IGNORE) skips the row and reports no error, so only the number of changed rows
  // gives it away.
  const Case cases[] = {
      {"the table is a view",
       "ALTER TABLE prefs RENAME TO data; CREATE VIEW prefs AS SELECT * FROM data;",
       "because it is a view"},
      {"a trigger refuses writes",
       "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no writes'); END;",
       "no writes"},
      {"a trigger ignores the save game",
       "CREATE TRIGGER quiet BEFORE INSERT ON prefs WHEN NEW.key = 'save_game' BEGIN SELECT "
       "RAISE(IGNORE); END;",
       "the write of the entry \"save_game\" changed nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder scratch;
    const std::string dataDir = FolderAtLevelTwo(scratch);
    e2e::SqliteEdit sqlite;
    ASSERT_TRUE(sqlite.Exec(dataDir + "/prefs.sqlite", c.sql)) << sqlite.error();

    const e2e::Run run = Glosshop(e2e::PlayArgs(dataDir, 2), scratch);
    EXPECT_EQ(run.exitCode, kNotSaved) << run.err;
    // The player is told once however many saves fail, while the log checked below must hold at
    // least two failures from the same run.
    EXPECT_EQ(Count(run.err, "the progress could not be saved"), 1) << run.err;
    EXPECT_NE(run.err.find(c.because), std::string::npos) << run.err;
    // Two levels from level 2 reach level 4, and the 800 coins include those already stored. The
    // run played on from the saved player, although it could write nothing back.
    EXPECT_NE(run.out.find("reached level 4 with 800 coins, but this progress is NOT saved"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("now at level"), std::string::npos) << run.out;
    EXPECT_GE(Count(e2e::ReadText(dataDir + "/glosshop.log"), "could not be saved"), 2)
        << "the game log has every failure";
    // In the view case this dump reads through the view, which still shows the renamed table's
    // rows.
    EXPECT_EQ(e2e::SaveGame(e2e::DumpPrefs(dataDir, scratch))["Level"], 2);
  }
}

TEST(StoreTroubleTest, ASaveStoredAsABlobIsReadAndPlayedOn) {
  TempFolder scratch;
  const std::string dataDir = FolderAtLevelTwo(scratch);
  e2e::SqliteEdit sqlite;
  // The cast keeps the bytes and changes only the storage class, so a reader that accepts nothing
  // but TEXT would find no save here.
  ASSERT_TRUE(sqlite.Exec(dataDir + "/prefs.sqlite",
                          "UPDATE prefs SET value = CAST(value AS BLOB) WHERE key = 'save_game'"))
      << sqlite.error();
  const auto [run, summary] = e2e::PlayWithSummary(dataDir, 1, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(summary.is_object()) << run.out;
  EXPECT_EQ(summary["levels"][0]["level"], 2) << "the save was replaced by a new player";
  EXPECT_EQ(summary["finalLevel"], 3);
  // The default is false here, so a summary that lacks the member fails the test.
  EXPECT_EQ(summary.value("saved", false), true);
}

TEST(StoreTroubleTest, TextThatIsNotUtf8IsDumpedEscapedAsValidJson) {
  TempFolder scratch;
  const std::string dataDir = FolderAtLevelTwo(scratch);
  e2e::SqliteEdit sqlite;
  // SQLite does not check the encoding when it casts a blob to TEXT, so the byte 0xFF, which no
  // valid UTF-8 contains, gets into the store.
  ASSERT_TRUE(sqlite.Exec(dataDir + "/prefs.sqlite",
                          "INSERT INTO prefs VALUES ('save_game.corrupt', "
                          "CAST(x'7b224c6576656c223a39ff' AS TEXT))"))
      << sqlite.error();
  const e2e::Run run = Glosshop({"--dump-prefs", "--data-dir", dataDir}, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json prefs = e2e::LastJsonLine(run.out);
  ASSERT_TRUE(prefs.is_object()) << run.out;
  // The bad byte comes out as four plain characters: a backslash, x, F and F. The text before it
  // is unchanged.
  EXPECT_EQ(prefs["save_game.corrupt"], "{\"Level\":9\\xFF");
  EXPECT_NE(run.err.find("\\xNN in \"save_game.corrupt\""), std::string::npos) << run.err;
  EXPECT_EQ(e2e::SaveGame(prefs)["Level"], 2);
}

// Every entry is shown as one of its own: a key of the byte 0xFF beside the four characters
// \xFF, and reals that JSON has no number for.
TEST(StoreTroubleTest, EntriesThatJsonCannotHoldAreDumpedDistinctly) {
  TempFolder scratch;
  const std::string dataDir = FolderAtLevelTwo(scratch);
  e2e::SqliteEdit sqlite;
  // SQL gives the backslash no special meaning, so the second key really is four characters long.
  // 9e999 is beyond the range of a double, and SQLite stores it as infinity.
  ASSERT_TRUE(sqlite.Exec(dataDir + "/prefs.sqlite",
                          "INSERT INTO prefs VALUES (CAST(x'ff' AS TEXT), 1);"
                          "INSERT INTO prefs VALUES ('\\xFF', 2);"
                          "INSERT INTO prefs VALUES ('volume', 9e999);"
                          "INSERT INTO prefs VALUES ('pitch', -9e999);"))
      << sqlite.error();
  const e2e::Run run = Glosshop({"--dump-prefs", "--data-dir", dataDir}, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  json prefs = e2e::LastJsonLine(run.out);  // not const: a missing member reads as null
  ASSERT_TRUE(prefs.is_object()) << run.out;
  // The byte 0xFF is shown as \xFF, and a backslash that was already in a key is doubled, giving
  // \\xFF. Without the doubling both keys would read the same and one entry would hide the other.
  EXPECT_EQ(prefs["\\xFF"], 1);
  EXPECT_EQ(prefs["\\\\xFF"], 2);
  // An object with the single member "real" stands for the number, so it cannot be confused with
  // an entry that holds the text Infinity.
  EXPECT_EQ(prefs["volume"], json({{"real", "Infinity"}}));
  EXPECT_EQ(prefs["pitch"], json({{"real", "-Infinity"}}));
  EXPECT_EQ(e2e::SaveGame(prefs)["Level"], 2);
  EXPECT_NE(run.err.find("{\"real\": \"Infinity\"}"), std::string::npos) << run.err;
  // The message names pitch before volume, although volume was inserted first.
  EXPECT_NE(run.err.find("in \"pitch\", \"volume\""), std::string::npos) << run.err;
}

TEST(StoreTroubleTest, ASecondCopyOnTheSameFolderIsTurnedAwayAndTheFirstKeepsItsProgress) {
  TempFolder scratch;
  const std::string dataDir = FolderAtLevelTwo(scratch);
  const std::string trace = scratch / "first.jsonl";
  std::vector<std::string> args = e2e::PlayArgs(dataDir, 4);
  args.insert(args.end(), {"--trace", trace, "--verbose"});
  const e2e::Child first = e2e::StartGlosshop(args, scratch, "first");
  ASSERT_GT(first.pid, 0);
  // The first copy holds the folder before its game starts.
  e2e::WaitForText(trace, "level_start", 60);

  // Both commands must run while the first copy still holds the folder, so WaitFor comes after
  // them. If the first had ended, the second would play and move the level on.
  const e2e::Run second = Glosshop(e2e::PlayArgs(dataDir, 1), scratch);
  const e2e::Run look = Glosshop({"--dump-prefs", "--data-dir", dataDir}, scratch);
  const e2e::Run firstRun = e2e::WaitFor(first);
  ASSERT_EQ(firstRun.exitCode, 0) << firstRun.err;

  EXPECT_EQ(second.exitCode, kFolderInUse) << second.err;
  EXPECT_NE(second.err.find("is in use by another copy of the game (process " +
                            std::to_string(first.pid) + ")"),
            std::string::npos)
      << second.err;
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(look.exitCode, 0) << "a look into the store works while a game runs: " << look.err;
  EXPECT_TRUE(e2e::LastJsonLine(look.out).is_object()) << look.out;

  // Level 2 plus the first copy's four levels makes 6; a level played by the second copy would
  // show up here as well.
  EXPECT_EQ(e2e::SaveGame(e2e::DumpPrefs(dataDir, scratch))["Level"], 6)
      << "the first copy's four levels were lost";
  // Written by the first copy as it started, before the second one came.
  EXPECT_NE(e2e::ReadText(dataDir + "/glosshop.log").find("Loaded player"), std::string::npos)
      << "the second copy wiped the first one's log";
}

TEST(StoreTroubleTest, DumpingTheStoreCreatesChangesAndMovesNothing) {
  TempFolder scratch;
  const std::string missing = scratch / "never-made";
  const e2e::Run none = Glosshop({"--dump-prefs", "--data-dir", missing}, scratch);
  EXPECT_EQ(none.exitCode, 0) << none.err;
  // A missing store still gives valid JSON, an empty object, so whoever parses the output needs no
  // special case.
  EXPECT_EQ(none.out, "{}\n");
  EXPECT_FALSE(e2e::fs::exists(missing)) << "the dump made a data folder";

  const std::string dataDir = scratch / "data";
  e2e::fs::create_directories(dataDir);
  const std::string garbage = "not a database at all, not even close";
  e2e::WriteText(dataDir + "/prefs.sqlite", garbage);
  const e2e::Run damaged = Glosshop({"--dump-prefs", "--data-dir", dataDir}, scratch);
  EXPECT_EQ(damaged.exitCode, 1);
  // Nothing goes to standard output for a damaged store, which keeps it distinct from the {} of a
  // missing one.
  EXPECT_EQ(damaged.out, "");
  EXPECT_NE(damaged.err.find("is damaged"), std::string::npos) << damaged.err;
  EXPECT_NE(damaged.err.find("nothing was changed"), std::string::npos) << damaged.err;
  // The whole folder is listed, so a log, a lock file, a -wal or a copy moved aside would each
  // fail the comparison.
  std::vector<std::string> files;
  for (const auto& entry : e2e::fs::directory_iterator(dataDir)) {
    files.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(files, std::vector<std::string>{"prefs.sqlite"});
  EXPECT_TRUE(e2e::ReadText(dataDir + "/prefs.sqlite") == garbage);
}

}  // namespace
