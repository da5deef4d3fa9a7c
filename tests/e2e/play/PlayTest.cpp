/*
 * Lets the scripted player run whole levels headless and compares the accounts each run leaves
 * behind: the trace, the JSON summary, the stored save and the analytics events. Play starts the
 * game and gathers the trace and summary once it has ended, and SplitByLevel turns the flat trace
 * into one record per level. The tests check the exit code before they rely on those records,
 * since Play itself does not. Folders and traces are kept apart wherever a run has to begin as a
 * new player, because a save left in a folder decides the starting level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/Glosshop.h"

namespace {

using e2e::Events;
using e2e::Glosshop;
using e2e::TempFolder;
using nlohmann::json;

// What one level of a trace came to, worked out from its lines.
struct TracedLevel {
  // The JSON members stay null until their event is seen, so is_object() on them tells whether it
  // happened.
  json start;
  int grades = 0;
  int perfect = 0;
  int stars = 0;
  bool fell = false;
  bool finished = false;
  json reward;  // null when the level paid nothing out
  // The latest ad event since the previous level_end, whichever unit it was for.
  json adBeforeEnd;
  json end;
};

// A level_start opens a record, and the lines after it count towards that record until the next
// level_start. Lines before the first one are dropped. A level that never ended keeps a null
// `end`.
std::vector<TracedLevel> SplitByLevel(const std::vector<json>& trace) {
  std::vector<TracedLevel> levels;
  json lastAd;
  for (const json& line : trace) {
    const std::string event = line.value("event", "");
    if (event == "level_start") {
      levels.emplace_back().start = line;
      continue;
    }
    if (levels.empty()) continue;
    // Taken afresh for each line, because adding a level may move the vector's elements and leave
    // an older reference dangling.
    TracedLevel& level = levels.back();
    if (event == "grade") {
      ++level.grades;
      if (line["rating"] == "Perfect") ++level.perfect;
    } else if (event == "star") {
      ++level.stars;
    } else if (event == "fall") {
      level.fell = true;
    } else if (event == "finish") {
      level.finished = true;
    } else if (event == "reward") {
      level.reward = line;
    } else if (event == "ad") {
      lastAd = line;
    } else if (event == "level_end") {
      level.end = line;
      // Only now is it known which ad came last, so it is held outside the record until the level
      // ends.
      level.adBeforeEnd = lastAd;
      // Forgotten here, so that a level without an ad does not inherit the one from the level
      // before.
      lastAd = json();
    }
  }
  return levels;
}

// A headless run of the scripted player with a trace and the --json summary.
struct PlayedRun {
  e2e::Run run;
  std::vector<json> trace;
  json summary;
};

// `extra` goes after the fixed arguments and carries what differs between tests, such as the level
// count and the seed.
PlayedRun Play(const TempFolder& scratch, const std::string& dataDir, const std::string& trace,
               std::vector<std::string> extra) {
  std::vector<std::string> args = {"--headless", "--autoplay", "--data-dir", dataDir,
                                   "--trace",    trace,        "--json"};
  args.insert(args.end(), extra.begin(), extra.end());
  PlayedRun played;
  played.run = Glosshop(args, scratch);
  // Read only after Glosshop has returned, when the game has finished writing the trace.
  played.trace = e2e::ReadJsonLines(trace);
  played.summary = e2e::LastJsonLine(played.run.out);
  return played;
}

TEST(PlayTest, FiveSeededLevelsAreWonAndEveryReportAgrees) {
  TempFolder scratch;
  const std::string dataDir = scratch / "data";
  const PlayedRun played =
      Play(scratch, dataDir, scratch / "trace.jsonl", {"--levels", "5", "--seed", "7"});
  ASSERT_EQ(played.run.exitCode, 0) << played.run.err;

  for (const json& line : played.trace) {
    EXPECT_TRUE(line.contains("frame") && line.contains("time") && line.contains("event")) << line;
  }
  const std::vector<TracedLevel> levels = SplitByLevel(played.trace);
  ASSERT_EQ(levels.size(), 5u);
  ASSERT_TRUE(played.summary.is_object()) << played.run.out;
  const json& summaryLevels = played.summary["levels"];
  ASSERT_EQ(summaryLevels.size(), 5u) << played.summary;

  // Running total rebuilt from the rewards alone. A new player starts with none, so it has to
  // equal every balance the game reports along the way.
  int coins = 0;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    const TracedLevel& level = levels[i];
    const int boards = static_cast<int>(level.start["boards"].size());
    EXPECT_EQ(level.start["level"], i + 1);
    EXPECT_GT(boards, 0);
    // Fewer grades than boards would mean a skipped board, more would mean one graded twice.
    EXPECT_EQ(level.grades, boards) << "every board is graded once";
    EXPECT_EQ(level.stars, level.perfect) << "one star per perfect nail";
    EXPECT_FALSE(level.fell);
    EXPECT_TRUE(level.finished);

    ASSERT_TRUE(level.reward.is_object());
    EXPECT_EQ(level.reward["stars"], level.stars);
    // With 4 stars and a multiplier of 10, for example, the reward would have to be 40.
    EXPECT_EQ(level.reward["amount"],
              level.reward["stars"].get<int>() * level.reward["multiplier"].get<int>());
    coins += level.reward["amount"].get<int>();
    // The balance in the reward event already includes the amount just paid, which is why `coins`
    // is raised first.
    EXPECT_EQ(level.reward["softCurrency"], coins);

    ASSERT_TRUE(level.end.is_object());
    EXPECT_EQ(level.end["level"], i + 1);
    EXPECT_EQ(level.end["completed"], true);
    EXPECT_EQ(level.end["softCurrency"], coins);
    // The end menu's continue asked for an interstitial before the level ended.
    ASSERT_TRUE(level.adBeforeEnd.is_object());
    EXPECT_EQ(level.adBeforeEnd["unit"], "INTERSTITIAL");

    const json& summary = summaryLevels[i];
    EXPECT_EQ(summary["level"], i + 1);
    EXPECT_EQ(summary["boards"], boards);
    EXPECT_EQ(summary["perfect"], level.perfect);
    EXPECT_EQ(summary["won"], true);
    EXPECT_EQ(summary["reward"], level.reward["amount"]);
    EXPECT_EQ(summary["softCurrency"], coins);
  }
  // Without this, a game that paid nothing would pass all the sums above with zeros.
  EXPECT_GT(coins, 0);
  EXPECT_EQ(played.summary["finalLevel"], 6);
  EXPECT_EQ(played.summary["softCurrency"], coins);
  EXPECT_GT(played.summary["frames"].get<int>(), 0);

  // The save game in the store holds what the trace says was earned.
  const std::vector<json> saves = Events(played.trace, "save");
  ASSERT_FALSE(saves.empty());
  // The last save has to come after the fifth win, since it already names the level that follows.
  EXPECT_EQ(saves.back()["level"], 6);
  const json prefs = e2e::DumpPrefs(dataDir, scratch);
  const json save = e2e::SaveGame(prefs);
  ASSERT_TRUE(save.is_object()) << prefs;
  EXPECT_EQ(save["Level"], 6);
  EXPECT_EQ(save["softCurrency"], coins);
  // The attempts are stored as text and FIRSTLAUNCH as a number. JSON comparison keeps the two
  // apart, so "1" would not equal 1.
  EXPECT_EQ(prefs["levelAttempts1"], "1") << "level 1 was played once";
  EXPECT_EQ(prefs["FIRSTLAUNCH"], 0);

  const std::vector<std::string> expected = {
      "started level_1", "completed level_1", "started level_2", "completed level_2",
      "started level_3", "completed level_3", "started level_4", "completed level_4",
      "started level_5", "completed level_5"};
  // Compares order as well as content: each start is followed by its own completion before the
  // next level starts.
  EXPECT_EQ(e2e::AnalyticsProgression(dataDir), expected);
}

TEST(PlayTest, TheSameSeedGivesTheSameTrace) {
  TempFolder scratch;
  std::vector<std::string> traces;
  // Each run gets its own data folder. In a shared one the second run would continue at level 4
  // and its trace would differ for that reason alone. The loop variable is a std::string so that
  // the file ending can be added with +.
  for (const std::string run : {"first", "second"}) {
    const PlayedRun played =
        Play(scratch, scratch / run, scratch / (run + ".jsonl"), {"--levels", "3", "--seed", "7"});
    ASSERT_EQ(played.run.exitCode, 0) << played.run.err;
    // Makes sure that both traces are full length, since two runs that broke off early could match
    // as well.
    ASSERT_EQ(Events(played.trace, "level_end").size(), 3u);
    traces.push_back(e2e::ReadText(scratch / (run + ".jsonl")));
  }
  EXPECT_FALSE(traces[0].empty());
  // Compares the files as text, so even the order of keys and the way numbers are written must
  // repeat.
  EXPECT_TRUE(traces[0] == traces[1]) << "the two traces differ";

  // The seed is what makes them equal: another seed lays out another course.
  const PlayedRun other =
      Play(scratch, scratch / "other", scratch / "other.jsonl", {"--levels", "1", "--seed", "8"});
  ASSERT_EQ(other.run.exitCode, 0) << other.run.err;
  const std::vector<json> first = e2e::ReadJsonLines(scratch / "first.jsonl");
  ASSERT_FALSE(Events(first, "level_start").empty());
  ASSERT_FALSE(Events(other.trace, "level_start").empty());
  // One level is enough to compare: both runs begin with a new player at level 1, so only the seed
  // can make the boards differ.
  EXPECT_NE(Events(first, "level_start")[0]["boards"],
            Events(other.trace, "level_start")[0]["boards"]);
}

// Aimed three units beside every nail, the brush misses the first board it hops to, twice.
TEST(PlayTest, AnAimOffsetOfThreeLosesLevelOneAndTheLevelStays) {
  TempFolder scratch;
  const std::string dataDir = scratch / "data";
  const PlayedRun played = Play(scratch, dataDir, scratch / "trace.jsonl",
                                {"--levels", "2", "--seed", "7", "--aim-offset", "3"});
  // Losing is an ordinary outcome of a run and still gives exit code 0.
  ASSERT_EQ(played.run.exitCode, 0) << played.run.err;
  const std::vector<TracedLevel> levels = SplitByLevel(played.trace);
  ASSERT_EQ(levels.size(), 2u);
  for (const TracedLevel& level : levels) {
    // Holds for the second record too: after a loss the same level starts again.
    EXPECT_EQ(level.start["level"], 1);
    EXPECT_TRUE(level.fell);
    EXPECT_FALSE(level.finished);
    EXPECT_EQ(level.stars, 0);
    ASSERT_TRUE(level.end.is_object());
    EXPECT_EQ(level.end["completed"], false);
    EXPECT_EQ(level.end["softCurrency"], 0);
  }
  ASSERT_TRUE(played.summary.is_object()) << played.run.out;
  EXPECT_EQ(played.summary["finalLevel"], 1);
  EXPECT_EQ(played.summary["softCurrency"], 0);
  for (const json& level : played.summary["levels"]) EXPECT_EQ(level["won"], false);

  const json prefs = e2e::DumpPrefs(dataDir, scratch);
  EXPECT_EQ(e2e::SaveGame(prefs)["Level"], 1);
  // Both tries are counted under the same level, as text.
  EXPECT_EQ(prefs["levelAttempts1"], "2");
  const std::vector<std::string> expected = {"started level_1", "failed level_1", "started level_1",
                                             "failed level_1"};
  EXPECT_EQ(e2e::AnalyticsProgression(dataDir), expected);
}

// The tuning switches change the course or the way to play it, and the level still ends won.
TEST(PlayTest, HandsAndPressModeEachCompleteALevel) {
  struct Case {
    std::string option;
    std::string mode;
    std::string kind;
  };
  // The cases differ in both mode and kind, so a switch that had the other one's effect would be
  // noticed.
  const Case cases[] = {
      {"--hands", "hop", "hand"},
      {"--press-mode", "press", "finger"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    TempFolder scratch;
    const PlayedRun played = Play(scratch, scratch / "data", scratch / "trace.jsonl",
                                  {"--levels", "1", "--seed", "7", c.option});
    ASSERT_EQ(played.run.exitCode, 0) << played.run.err;
    const std::vector<TracedLevel> levels = SplitByLevel(played.trace);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].start["mode"], c.mode);
    EXPECT_EQ(levels[0].start["kind"], c.kind);
    EXPECT_FALSE(levels[0].fell);
    ASSERT_TRUE(levels[0].end.is_object());
    EXPECT_EQ(levels[0].end["completed"], true);
    // Level 1 was won, so the player moves on to level 2.
    EXPECT_EQ(played.summary["finalLevel"], 2);
  }
}

TEST(PlayTest, LevelFiveStartsANewPlayerThereAndLeavesASaveAlone) {
  TempFolder scratch;
  {
    // The trace text lasts until the end of its block, so a failure names the folder it belongs
    // to.
    SCOPED_TRACE("a fresh data folder");
    const PlayedRun played = Play(scratch, scratch / "fresh", scratch / "fresh.jsonl",
                                  {"--levels", "1", "--seed", "7", "--level", "5"});
    ASSERT_EQ(played.run.exitCode, 0) << played.run.err;
    const std::vector<json> starts = Events(played.trace, "level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["level"], 5);
    // When the request is granted, nothing is said about it. The search would also catch a message
    // about --levels.
    EXPECT_EQ(played.run.err.find("--level"), std::string::npos) << played.run.err;
    // Levels 1 to 4 must not appear: the player starts directly at level 5, without the earlier
    // ones being reported as played.
    EXPECT_EQ(e2e::AnalyticsProgression(scratch / "fresh"),
              (std::vector<std::string>{"started level_5", "completed level_5"}));
    EXPECT_EQ(e2e::SaveGame(e2e::DumpPrefs(scratch / "fresh", scratch))["Level"], 6);
  }
  {
    SCOPED_TRACE("a data folder with a save game at level 2");
    const std::string dataDir = scratch / "saved";
    // This first run has no --level and is there only to leave a save at level 2.
    ASSERT_EQ(Play(scratch, dataDir, scratch / "first.jsonl", {"--levels", "1", "--seed", "7"})
                  .run.exitCode,
              0);
    ASSERT_EQ(e2e::SaveGame(e2e::DumpPrefs(dataDir, scratch))["Level"], 2);
    const PlayedRun played = Play(scratch, dataDir, scratch / "second.jsonl",
                                  {"--levels", "1", "--seed", "7", "--level", "5"});
    ASSERT_EQ(played.run.exitCode, 0) << played.run.err;
    EXPECT_NE(played.run.err.find("--level 5 is for a new player"), std::string::npos)
        << played.run.err;
    EXPECT_NE(played.run.err.find("save game at level 2, which is kept"), std::string::npos)
        << played.run.err;
    const std::vector<json> starts = Events(played.trace, "level_start");
    ASSERT_EQ(starts.size(), 1u);
    // The save wins over the switch, so play goes on at level 2.
    EXPECT_EQ(starts[0]["level"], 2);
    // One win from level 2. A 6 here would mean that the request had replaced the save.
    EXPECT_EQ(e2e::SaveGame(e2e::DumpPrefs(dataDir, scratch))["Level"], 3);
  }
}

// The highest level the game counts can be asked for and won; the player stays on it.
TEST(PlayTest, TheHighestLevelIsPlayedWonAndKept) {
  TempFolder scratch;
  const std::string dataDir = scratch / "data";
  // The largest value --level accepts; one more is refused on the command line.
  const PlayedRun played = Play(scratch, dataDir, scratch / "trace.jsonl",
                                {"--levels", "1", "--seed", "7", "--level", "10000000"});
  ASSERT_EQ(played.run.exitCode, 0) << played.run.err;
  const std::vector<json> ends = Events(played.trace, "level_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["level"], 10000000);
  EXPECT_EQ(ends[0]["completed"], true);
  // Elsewhere a win adds one to the stored level. Here it must not, or the save would hold a level
  // beyond the highest.
  EXPECT_EQ(e2e::SaveGame(e2e::DumpPrefs(dataDir, scratch))["Level"], 10000000);
}

// Asset files with a number no double holds are bad data, not a reason to stop: the game logs
// them, takes its built-in look and ad settings, and plays.
TEST(PlayTest, DamagedAssetsFallBackToTheBuiltInValues) {
  TempFolder scratch;
  const std::string assets = scratch / "assets";
  e2e::fs::create_directories(assets);
  // A double ends near 1.8e308, so 1e400 is correctly written JSON whose value cannot be held. The
  // second file tries the same below zero.
  e2e::WriteText(assets + "/scene.json", R"({"rotationFrequency": 1e400})");
  e2e::WriteText(assets + "/ZelAdSettings.json", R"({"fillRate": -1e400})");
  const std::string dataDir = scratch / "data";
  // Calls Glosshop directly because Play has no way to pass an environment, and the asset folder
  // is chosen through a variable.
  const e2e::Run run =
      Glosshop({"--headless", "--autoplay", "--levels", "1", "--seed", "7", "--data-dir", dataDir},
               scratch, {.unset = {}, .set = {"GLOSSHOP_ASSETS=" + assets}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("won"), std::string::npos) << run.out;
  const std::string log = e2e::ReadText(dataDir + "/glosshop.log");
  // The full path in the message shows that the damaged copy was really read, and not the assets
  // the game normally uses.
  EXPECT_NE(log.find(assets + "/scene.json: not valid JSON"), std::string::npos) << log;
  EXPECT_NE(log.find(assets + "/ZelAdSettings.json: not valid JSON"), std::string::npos) << log;
}

}  // namespace
