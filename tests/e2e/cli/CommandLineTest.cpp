#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/Glosshop.h"

namespace {

using e2e::Glosshop;
using e2e::TempFolder;

TEST(CommandLineTest, VersionPrintsTheBuildsVersion) {
  TempFolder scratch;
  const e2e::Run run = Glosshop({"--version"}, scratch);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, std::string("glosshop ") + GH_VERSION + "\n");
  EXPECT_EQ(run.err, "");
}

TEST(CommandLineTest, HelpNamesEveryOption) {
  TempFolder scratch;
  const e2e::Run run = Glosshop({"--help"}, scratch);
  EXPECT_EQ(run.exitCode, 0);
  for (const char* option : {"--headless",   "--frames",   "--data-dir",   "--verbose",
                             "--window",     "--no-vsync", "--screenshot", "--benchmark-frames",
                             "--autoplay",   "--levels",   "--aim-offset", "--steer",
                             "--seed",       "--level",    "--no-ads",     "--hands",
                             "--press-mode", "--trace",    "--dump-prefs", "--json",
                             "--version",    "--help"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
}

// What a player or a packager looks for in --help besides the options (help2man makes the man
// page from the same text), and nothing of the parser's own notation.
TEST(CommandLineTest, HelpNamesTheExitCodesTheEnvironmentTheKeysAndTheLevelRange) {
  TempFolder scratch;
  const e2e::Run run = Glosshop({"--help"}, scratch);
  ASSERT_EQ(run.exitCode, 0);
  const std::string& help = run.out;
  // Each entry: a line of the section `under` that starts with `name` and says `says`.
  struct Entry {
    const char* under;
    const char* name;
    const char* says;
  };
  const Entry entries[] = {
      {"Options:", "--level N", "1 to 10000000"},
      {"Options:", "--frames N", "Stop after N frames"},
      {"Options:", "--window WxH", "540x960"},
      {"Options:", "--no-vsync", "Do not wait"},
      {"Keys in the window:", "Esc", "Pause"},
      {"Keys in the window:", "F11", "Fullscreen"},
      {"Keys in the window:", "F12", "screenshot"},
      {"Exit status:", "0", "progress is saved"},
      {"Exit status:", "1", "could not be made"},
      {"Exit status:", "2", "bad command line"},
      {"Exit status:", "3", "last save failed"},
      {"Exit status:", "4", "Another copy"},
      {"Environment:", "GLOSSHOP_ASSETS", "assets"},
      {"Environment:", "XDG_DATA_HOME", "relative one is ignored"},
      {"Environment:", "NO_COLOR", "colour"},
      {"Files:", "~/.local/share/glosshop", "prefs.sqlite"},
  };
  for (const Entry& e : entries) {
    const std::size_t section = help.find(std::string("\n") + e.under + "\n");
    ASSERT_NE(section, std::string::npos) << e.under << "\n" << help;
    const std::size_t end = help.find("\n\n", section + 1);
    const std::string body = help.substr(section, end - section);
    std::size_t line = body.find(std::string("\n  ") + e.name + " ");
    if (line == std::string::npos) line = body.find(std::string("\n  ") + e.name + "\n");
    ASSERT_NE(line, std::string::npos) << e.name << " under " << e.under << "\n" << body;
    // The entry runs to the next line that starts a name (two blanks and no more).
    std::size_t next = line + 1;
    do {
      next = body.find("\n  ", next + 1);
    } while (next != std::string::npos && body[next + 3] == ' ');
    const std::string text =
        std::regex_replace(body.substr(line, next - line), std::regex("\\s+"), " ");
    EXPECT_NE(text.find(e.says), std::string::npos) << e.name << ": " << text;
  }
  // No parser leftovers: default values in braces, CLI11's type names.
  for (const char* leftover : {"{", "}", "INT", "TEXT", "FLOAT", ":NUMBER", "[Option"}) {
    EXPECT_EQ(help.find(leftover), std::string::npos) << leftover << " in\n" << help;
  }
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 79u) << line;
  }
}

// A bad value is refused before anything runs: exit code 2, a message that names the option
// and says what it takes, and no data folder made.
TEST(CommandLineTest, BadNumericValuesExitWithTwoAndNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string option;
    std::string says;
  };
  const Case cases[] = {
      {{"--frames", "-1"}, "--frames", "must be 0 or more"},
      {{"--frames", "ten"}, "--frames", "must be a whole number"},
      {{"--frames", "3000000000"}, "--frames", "must be at most 2147483647"},
      {{"--levels", "0"}, "--levels", "must be 1 or more"},
      {{"--levels", "2.5"}, "--levels", "must be a whole number"},
      {{"--levels", "9999999999"}, "--levels", "must be at most 2147483647"},
      {{"--level", "0"}, "--level", "must be 1 or more"},
      {{"--level", "5x"}, "--level", "must be a whole number"},
      {{"--level", "10000001"},
       "--level",
       "must be at most 10000000 (the highest level the game counts)"},
      {{"--level", "2147483647"}, "--level", "must be at most 10000000"},
      {{"--seed", "-3"}, "--seed", "must be 0 or more"},
      {{"--seed", "4294967296"}, "--seed", "must be at most 4294967295"},
      {{"--seed", "99999999999999999999"}, "--seed", "must be at most 4294967295"},
      {{"--seed", "seven"}, "--seed", "must be a whole number"},
      {{"--benchmark-frames", "0"}, "--benchmark-frames", "must be 1 or more"},
      {{"--aim-offset", "nan"}, "--aim-offset", "must be a number"},
      {{"--aim-offset", "inf"}, "--aim-offset", "must be a number"},
      {{"--aim-offset", "1e39"}, "--aim-offset", "must be a number between -3.4e38 and 3.4e38"},
      {{"--aim-offset", "1,5"}, "--aim-offset", "must be a number"},
      {{"--steer", "soon"}, "--steer", "must be early or late, not 'soon'"},
      {{"--window", "100x100"}, "--window", "must be between 120x120 and 8192x8192"},
      {{"--window", "540"}, "--window", "must look like 540x960"},
      {{"--window", "540x960x2"}, "--window", "must look like 540x960"},
  };
  TempFolder scratch;
  const std::string dataDir = scratch / "data";
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--headless", "--data-dir", dataDir});
    const e2e::Run run = Glosshop(args, scratch);
    const std::string shown = c.args[0] + " " + c.args[1];
    EXPECT_EQ(run.exitCode, 2) << shown;
    EXPECT_NE(run.err.find(c.option + ": " + c.says), std::string::npos)
        << shown << "\nstderr: " << run.err;
    EXPECT_NE(run.err.find("glosshop --help"), std::string::npos) << shown;
    EXPECT_FALSE(e2e::fs::exists(dataDir)) << shown << " touched the data folder";
  }
}

// Levels times the frame budget of a level no longer fits an int: the run must still play
// (it is stopped from outside here), not stop at once or trip the overflow check.
TEST(CommandLineTest, AHugeLevelCountStillPlays) {
  TempFolder scratch;
  const std::string trace = scratch / "trace.jsonl";
  const e2e::Run run = e2e::RunShell(
      "timeout 5 " + e2e::GlosshopCommand({"--headless", "--levels", "200000", "--seed", "1",
                                           "--data-dir", scratch / "data", "--trace", trace}),
      scratch);
  EXPECT_EQ(run.exitCode, 124) << "expected to be still playing when stopped\nstdout: " << run.out
                               << "\nstderr: " << run.err;
  EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
}

// The demo that stands in for the window plays in a folder of its own, removed afterwards: the
// player's own save is not touched. Its summary says how much play that was and how fast.
TEST(CommandLineTest, WithoutADisplayItSaysSoAndPlaysThreeLevelsInATemporaryFolder) {
  TempFolder scratch;
  const std::string dataHome = scratch / "xdg";
  const e2e::ChildEnvironment noDisplay = {
      .unset = {"DISPLAY", "WAYLAND_DISPLAY"},
      .set = {"XDG_DATA_HOME=" + dataHome, "TMPDIR=" + scratch.path().string()}};
  const e2e::Run run = Glosshop({}, scratch, noDisplay);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("no display found; playing 3 levels headless with the scripted player, "
                         "in a temporary data folder removed afterwards"),
            std::string::npos)
      << run.out;
  // One summary line per level, all three played through.
  const std::regex levelLine(R"(^level (\d+): \d+ boards, \d+ perfect, (won|lost), .*$)");
  std::vector<std::string> played;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_match(line, m, levelLine)) played.push_back(m[1]);
  }
  EXPECT_EQ(played.size(), 3u) << run.out;
  const std::regex summary(
      R"(glosshop: (\d+\.\d) s of play \((\d+) frames\) in \d+(\.\d)? m?s, \d+(\.\d)? times )"
      R"(real time; now at level 4 with \d+ coins \(in a temporary data folder, removed now\)\n)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.out, m, summary)) << run.out;
  EXPECT_NEAR(std::stod(m[1]), std::stoi(m[2]) / 60.0, 0.051) << "1/60 s of play a frame";
  EXPECT_FALSE(e2e::fs::exists(dataHome)) << "the player's own data folder was not touched";
  for (const auto& entry : e2e::fs::directory_iterator(scratch.path())) {
    EXPECT_EQ(entry.path().filename().string().find("glosshop-demo"), std::string::npos)
        << entry.path() << " was left behind";
  }

  // Asked only for frames, nobody plays: the message says what does happen.
  const e2e::Run frames = Glosshop({"--frames", "30"}, scratch, noDisplay);
  EXPECT_EQ(frames.exitCode, 0) << frames.err;
  EXPECT_NE(frames.out.find("no display found; running 30 frames headless, in a temporary"),
            std::string::npos)
      << frames.out;
  EXPECT_NE(frames.out.find("500 ms of play (30 frames)"), std::string::npos) << frames.out;
  EXPECT_FALSE(e2e::fs::exists(dataHome));

  // A folder given is played in, and kept.
  const std::string dataDir = scratch / "kept";
  const e2e::Run given = Glosshop({"--levels", "1", "--data-dir", dataDir}, scratch, noDisplay);
  EXPECT_EQ(given.exitCode, 0) << given.err;
  EXPECT_EQ(given.out.find("temporary"), std::string::npos) << given.out;
  EXPECT_NE(given.out.find("(data folder " + dataDir + ")"), std::string::npos) << given.out;
  EXPECT_EQ(e2e::AnalyticsProgression(dataDir).size(), 2u) << "a start and an end";

  // A headless run asked for is the player's own: it plays in the data folder, which follows
  // XDG_DATA_HOME.
  const e2e::Run headless = Glosshop({"--headless", "--levels", "1"}, scratch, noDisplay);
  EXPECT_EQ(headless.exitCode, 0) << headless.err;
  EXPECT_NE(headless.out.find("(data folder " + dataHome + "/glosshop)"), std::string::npos)
      << headless.out;
  EXPECT_TRUE(e2e::fs::exists(dataHome + "/glosshop/prefs.sqlite"));
}

// A screenshot or a frame-time measurement needs a window: headless, or with no display to
// open one on, the run is refused instead of ending without them.
TEST(CommandLineTest, WindowOnlyOptionsAreRefusedWithoutAWindow) {
  struct Case {
    std::vector<std::string> args;
    bool display;  // false: the child has no DISPLAY or WAYLAND_DISPLAY
    std::string option;
  };
  TempFolder scratch;
  const std::string shot = scratch / "shot.png";
  const Case cases[] = {
      {{"--headless", "--screenshot", shot}, true, "--screenshot"},
      {{"--headless", "--benchmark-frames", "10"}, true, "--benchmark-frames"},
      {{"--screenshot", shot, "--levels", "1"}, false, "--screenshot"},
      {{"--benchmark-frames", "10"}, false, "--benchmark-frames"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", scratch / "data"});
    e2e::ChildEnvironment environment;
    if (!c.display) environment.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    // With a display the child would open a window; --headless keeps those cases off it.
    const e2e::Run run = Glosshop(args, scratch, environment);
    EXPECT_EQ(run.exitCode, 2) << c.option << (c.display ? "" : " without a display");
    EXPECT_NE(run.err.find(c.option + ": needs a window"), std::string::npos) << run.err;
    EXPECT_FALSE(e2e::fs::exists(shot));
  }
}

// In a window: the last of N frames is saved as a PNG, and a measured run reports its frame
// times (all frames, and those after the first second), the time to the first frame shown and
// the peak memory.
TEST(CommandLineTest, WindowedRunSavesItsLastFrameAndReportsItsFigures) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    GTEST_SKIP() << "no display for a window";
  TempFolder scratch;
  const std::string shot = scratch / "shot.png";
  const e2e::Run run =
      Glosshop({"--autoplay", "--no-vsync", "--frames", "90", "--benchmark-frames", "90",
                "--screenshot", shot, "--json", "--data-dir", scratch / "data"},
               scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(e2e::ReadText(shot).substr(0, 8), "\x89PNG\r\n\x1a\n");

  const nlohmann::json summary = e2e::LastJsonLine(run.out);
  ASSERT_TRUE(summary.is_object()) << run.out;
  EXPECT_EQ(summary["frames"], 90);
  EXPECT_TRUE(summary["frameTimes"].get<std::string>().starts_with("90 frames: median "));
  EXPECT_NE(summary["settledFrameTimes"].get<std::string>().find(" frames: median "),
            std::string::npos);
  // The first frame comes after the process started and well within the run.
  EXPECT_GT(summary["firstFrameMs"].get<double>(), 0.0);
  EXPECT_LT(summary["firstFrameMs"].get<double>(), summary["seconds"].get<double>() * 1000.0);
  EXPECT_GT(summary["peakResidentMB"].get<double>(), 1.0);

  // The window's run ends the way a quit does: the game is saved on the way out, with the
  // progress the brush had made into level 1.
  const nlohmann::json saved = e2e::SaveGame(e2e::DumpPrefs(scratch / "data", scratch));
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["Level"], 1);
  EXPECT_GT(saved["levelProgress"].get<double>(), 0.0);
}

}  // namespace
