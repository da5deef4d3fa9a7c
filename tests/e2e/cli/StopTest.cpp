// How a run ends when it is not let finish: asked to stop by a signal, or out of memory.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "e2e/support/Glosshop.h"

namespace {

using e2e::Glosshop;
using e2e::TempFolder;
using nlohmann::json;

bool HasDisplay() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// Sends `signal` to a run that is playing a level: the game saves, prints its summary and ends
// with the code of a run that went as asked.
void ExpectStopsCleanly(int signal, const std::string& name, bool window) {
  TempFolder scratch;
  const std::string dataDir = scratch / "data";
  std::vector<std::string> args = {"--autoplay", "--levels",   "100000", "--seed",
                                   "7",          "--data-dir", dataDir,  "--json"};
  if (!window) args.push_back("--headless");
  const e2e::Child child = e2e::StartGlosshop(args, scratch);
  // The analytics lines are written as they happen. Headless a level takes a fraction of a
  // second: one is over before the signal comes; in the window the first one has begun.
  if (!e2e::WaitForText(dataDir + "/analytics.jsonl", window ? "\"started\"" : "\"completed\"")) {
    ::kill(child.pid, SIGKILL);
    const e2e::Run stuck = e2e::WaitFor(child);
    FAIL() << "no level was played\n" << stuck.out << stuck.err;
  }
  ::kill(child.pid, signal);
  const e2e::Run run = e2e::WaitFor(child);

  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find(name + " received; the game saves and stops"), std::string::npos)
      << run.err;
  const json summary = e2e::LastJsonLine(run.out);
  ASSERT_TRUE(summary.is_object()) << run.out;
  EXPECT_EQ(summary["saved"], true);
  EXPECT_EQ(summary["stoppedBy"], name);
  const json save = e2e::SaveGame(e2e::DumpPrefs(dataDir, scratch));
  EXPECT_EQ(save["Level"], summary["finalLevel"]);
  EXPECT_EQ(save["softCurrency"], summary["softCurrency"]);
}

TEST(StopTest, CtrlCOrSigtermOnAHeadlessRunSavesPrintsTheSummaryAndExitsZero) {
  for (const auto& [signal, name] : {std::pair{SIGINT, "SIGINT"}, std::pair{SIGTERM, "SIGTERM"}}) {
    SCOPED_TRACE(name);
    ExpectStopsCleanly(signal, name, false);
  }
}

TEST(StopTest, SigtermOnAWindowRunSavesPrintsTheSummaryAndExitsZero) {
  if (!HasDisplay()) GTEST_SKIP() << "no display for a window";
  ExpectStopsCleanly(SIGTERM, "SIGTERM", true);
}

// Under a small address space the game runs out of memory somewhere: loading, opening the
// store, building the scene or a level. Wherever it is, the run stops with code 1 and says
// so, and the store holds what it held (a half-made game is never saved); it never crashes.
// The limits are tried upwards until one lets the game play through.
TEST(StopTest, OutOfMemoryStopsWithCodeOneAndLeavesTheStoreAsItWas) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space, so no ulimit -v leaves "
                  "this build room to start: the test runs in a build without sanitizers";
#else
  TempFolder scratch;
  const std::string dataDir = scratch / "data";
  const std::vector<std::string> play = {"--headless", "--autoplay", "--levels",   "1",
                                         "--seed",     "7",          "--data-dir", dataDir};
  ASSERT_EQ(Glosshop(play, scratch).exitCode, 0);
  const std::string before = Glosshop({"--dump-prefs", "--data-dir", dataDir}, scratch).out;
  ASSERT_NE(before.find("Level"), std::string::npos) << before;

  std::string command = e2e::GlosshopCommand(play);
  int outOfMemory = 0;
  bool playedThrough = false;
  for (int limitKb = 16000; limitKb <= 200000 && !playedThrough; limitKb += 250) {
    SCOPED_TRACE("ulimit -v " + std::to_string(limitKb));
    const e2e::Run run = e2e::RunShell(
        "sh -c " + e2e::ShellQuote("ulimit -v " + std::to_string(limitKb) + "; exec " + command),
        scratch);
    if (run.exitCode == 127 || run.err.find("Fatal glibc error") != std::string::npos) {
      continue;  // the loader or the C library itself found no room: not the game's to handle
    }
    playedThrough = run.exitCode == 0;
    if (playedThrough) break;
    ASSERT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(Glosshop({"--dump-prefs", "--data-dir", dataDir}, scratch).out, before) << run.err;
    if (run.err.find("glosshop: out of memory; the game stops here, and the data folder keeps "
                     "what its last save wrote") != std::string::npos) {
      ++outOfMemory;
    }
  }
  EXPECT_TRUE(playedThrough);
  EXPECT_GT(outOfMemory, 0) << "no limit ran the game out of memory after it had started";
#endif
}

}  // namespace
