#include <gtest/gtest.h>
#include <sys/stat.h>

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

// A save game the game cannot read whole: what it can read plays on (a new player when it
// reads nothing), the text is kept under "save_game.corrupt", and the terminal says so once.
// The run's own progress is saved, so it ends with 0. The next start keeps that run's log as
// glosshop.log.1, where what happened can still be read.
TEST(DataFolderTest, AnUnreadableSaveGameIsKeptAsideToldAndItsLogKept) {
  struct Case {
    std::string text;
    std::string told;  // on the terminal, after "glosshop: "
  };
  const std::string wholeText =
      "the save game could not be read, so a new player starts; its text is kept under "
      "\"save_game.corrupt\"";
  const std::string levelPart =
      "part of the save game could not be read (Level), so those start afresh; its text is "
      "kept under \"save_game.corrupt\"";
  const Case cases[] = {
      {R"({"Level":9,"softCurrency":)", wholeText},
      {R"({"Level":9,"levelProgress":NaN,"level":9})", wholeText},
      {R"({"Level":9,"levelProgress":Infinity})", wholeText},
      {R"({"Level":500.0,"softCurrency":70})", levelPart},
      {R"({"Level":1e30,"softCurrency":70})", levelPart},
      {R"({"Level":500,"softCurrency":70,"Level":3})", levelPart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempFolder scratch;
    const std::string dataDir = scratch / "data";
    ASSERT_EQ(PlayOneLevel(scratch, dataDir).exitCode, 0);
    ASSERT_EQ(e2e::SaveGame(e2e::DumpPrefs(dataDir, scratch))["Level"], 2);

    e2e::SqliteEdit sqlite;
    ASSERT_TRUE(sqlite.ReplaceText(dataDir + "/prefs.sqlite", "save_game", c.text))
        << sqlite.error();

    const e2e::Run run = PlayOneLevel(scratch, dataDir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "glosshop: " + c.told + "\n");
    const json summary = e2e::LastJsonLine(run.out);
    ASSERT_TRUE(summary.is_object()) << run.out;
    EXPECT_EQ(summary["loadProblem"], c.told);
    ASSERT_EQ(summary["levels"].size(), 1u);
    EXPECT_EQ(summary["levels"][0]["level"], 1) << "the level starts afresh";
    EXPECT_EQ(summary["levels"][0]["won"], true);

    const json prefs = e2e::DumpPrefs(dataDir, scratch);
    EXPECT_EQ(prefs["save_game.corrupt"], c.text) << "the unreadable text is kept as it was";
    const json save = e2e::SaveGame(prefs);
    ASSERT_TRUE(save.is_object()) << prefs;
    EXPECT_EQ(save["Level"], 2);
    EXPECT_EQ(save["softCurrency"], summary["softCurrency"]);
    const std::string log = e2e::ReadText(dataDir + "/glosshop.log");
    EXPECT_NE(log.find("save_game.corrupt"), std::string::npos) << "the log says where it went";

    const e2e::Run next = PlayOneLevel(scratch, dataDir);
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.err, "") << "told once, by the run that found it";
    EXPECT_EQ(e2e::ReadText(dataDir + "/glosshop.log.1"), log);
  }
}

// What a newer game added to the save (or a pad of a megabyte) is still there after this game
// has played and saved, after the members it knows.
TEST(DataFolderTest, MembersTheGameDoesNotKnowSurviveItsSaves) {
  TempFolder scratch;
  const std::string dataDir = scratch / "data";
  ASSERT_EQ(PlayOneLevel(scratch, dataDir).exitCode, 0);
  const std::string pad(1 << 20, 'x');
  const std::string extra = R"("skins":["gold",{"id":7}],"pad":")" + pad + "\"";
  std::string text = e2e::DumpPrefs(dataDir, scratch)["save_game"];
  text.pop_back();
  text += "," + extra + "}";
  e2e::SqliteEdit sqlite;
  ASSERT_TRUE(sqlite.ReplaceText(dataDir + "/prefs.sqlite", "save_game", text)) << sqlite.error();

  const e2e::Run run = PlayOneLevel(scratch, dataDir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const json prefs = e2e::DumpPrefs(dataDir, scratch);
  EXPECT_FALSE(prefs.contains("save_game.corrupt"));
  const std::string saved = prefs["save_game"];
  EXPECT_EQ(e2e::SaveGame(prefs)["Level"], 3);
  ASSERT_GE(saved.size(), extra.size() + 2);
  EXPECT_EQ(saved.substr(saved.size() - extra.size() - 2), "," + extra + "}");
  EXPECT_LT(e2e::fs::file_size(dataDir + "/glosshop.log"), 64u * 1024u)
      << "the log shows the start of the save only";
}

// A FIFO in place of a file the game appends to would hold it at its first line forever: the
// run says so, goes on without that file and plays as ever.
TEST(DataFolderTest, AFifoInPlaceOfTheLogOrTheAnalyticsIsToldAndTheGamePlays) {
  struct Case {
    const char* file;
    std::string told;
  };
  const Case cases[] = {
      {"glosshop.log",
       "glosshop: the game log cannot be written: %s is a FIFO, not a regular "
       "file; this run keeps none\n"},
      {"analytics.jsonl",
       "glosshop: 2 analytics events of this run were dropped: %s is a FIFO, "
       "not a regular file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempFolder scratch;
    const std::string dataDir = scratch / "data";
    e2e::fs::create_directories(dataDir);
    const std::string fifo = dataDir + "/" + c.file;
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);

    const e2e::Run run = e2e::RunShell(
        "timeout 120 " + e2e::GlosshopCommand({"--headless", "--autoplay", "--levels", "1",
                                               "--seed", "7", "--data-dir", dataDir}),
        scratch);
    ASSERT_EQ(run.exitCode, 0) << "124: it waited on the FIFO\n" << run.err;
    std::string told = c.told;
    told.replace(told.find("%s"), 2, fifo);
    EXPECT_EQ(run.err, told);
    EXPECT_TRUE(e2e::fs::is_fifo(fifo)) << "left where it was";
    EXPECT_EQ(e2e::SaveGame(e2e::DumpPrefs(dataDir, scratch))["Level"], 2);
  }
}

// The analytics lines of a long play do not take the disk: past its limit the file becomes
// analytics.jsonl.1 (replacing an older one) and starts again.
TEST(DataFolderTest, TheAnalyticsLogIsRotatedPastItsLimit) {
  TempFolder scratch;
  const std::string dataDir = scratch / "data";
  e2e::fs::create_directories(dataDir);
  std::string old;
  const std::string line =
      R"({"ts":1766470000123,"status":"completed","category":"Levels","stage":"level_4"})";
  while (old.size() <= 512 * 1024) old += line + "\n";
  e2e::WriteText(dataDir + "/analytics.jsonl", old);

  ASSERT_EQ(PlayOneLevel(scratch, dataDir).exitCode, 0);
  EXPECT_EQ(e2e::ReadText(dataDir + "/analytics.jsonl.1"), old);
  EXPECT_EQ(e2e::AnalyticsProgression(dataDir),
            (std::vector<std::string>{"started level_1", "completed level_1"}));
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
