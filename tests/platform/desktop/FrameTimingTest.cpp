// Frame-time statistics for benchmark runs, what the system tells of the process, and the
// pacing of frames without vsync.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

#include "platform/desktop/FramePacer.h"
#include "platform/desktop/ProcessStats.h"
#include "platform/gl/FrameTimeStats.h"

namespace {

using platform::FramePacer;
using platform::FrameTimeStats;
using platform::ProcessStats;

// Taken while the program starts, before main: the process is older than this.
const auto gProgramStart = std::chrono::steady_clock::now();

TEST(FrameTimeStatsTest, PercentilesAndSlowShares) {
  std::vector<double> oneToHundred(100);
  std::iota(oneToHundred.begin(), oneToHundred.end(), 1.0);
  struct Case {
    const char* name;
    std::vector<double> ms;
    FrameTimeStats want;
  } const cases[] = {
      {"none", {}, {}},
      {"one", {12}, {1, 12, 12, 12, 0, 0}},
      {"two", {10, 20}, {2, 15, 19, 19.9, 0.5, 0}},
      {"unsorted", {40, 5, 17}, {3, 17, 35.4, 39.54, 2.0 / 3, 1.0 / 3}},
      {"limits are not over", {16.7, 33.3, 16.8}, {3, 16.8, 30.0, 32.97, 2.0 / 3, 0}},
      {"one to a hundred", oneToHundred, {100, 50.5, 90.1, 99.01, 0.84, 0.67}},
  };
  for (const Case& c : cases) {
    const FrameTimeStats s = FrameTimeStats::FromMilliseconds(c.ms);
    EXPECT_EQ(s.frames, c.want.frames) << c.name;
    EXPECT_NEAR(s.medianMs, c.want.medianMs, 1e-9) << c.name;
    EXPECT_NEAR(s.p90Ms, c.want.p90Ms, 1e-9) << c.name;
    EXPECT_NEAR(s.p99Ms, c.want.p99Ms, 1e-9) << c.name;
    EXPECT_NEAR(s.shareOver16Ms, c.want.shareOver16Ms, 1e-9) << c.name;
    EXPECT_NEAR(s.shareOver33Ms, c.want.shareOver33Ms, 1e-9) << c.name;
  }
  EXPECT_EQ(FrameTimeStats::FromMilliseconds(std::vector<double>{10, 20}).ToString(),
            "2 frames: median 15.00 ms, P90 19.00 ms, P99 19.90 ms, over 16.7 ms 50.0%, "
            "over 33.3 ms 0.0%");
}

TEST(ProcessStatsTest, LaunchWasBeforeTheProgramStartedAndItsAgeKeepsTime) {
  const double sinceStart =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - gProgramStart).count();
  const double age = ProcessStats::SecondsSinceLaunch();
  const auto ageTakenAt = std::chrono::steady_clock::now();
  ASSERT_GE(age, 0) << "Linux tells when a process started";
  EXPECT_GE(age, sinceStart - 0.011) << "to the system's clock tick";
  // It grows with the steady clock, however long the sleep turns out to be on a busy machine.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  const double later = ProcessStats::SecondsSinceLaunch();
  const auto laterTakenAt = std::chrono::steady_clock::now();
  const double elapsed = std::chrono::duration<double>(laterTakenAt - ageTakenAt).count();
  EXPECT_GE(elapsed, 0.06);
  EXPECT_NEAR(later - age, elapsed, 0.005);
}

TEST(ProcessStatsTest, PeakResidentMemoryCountsBytesTouched) {
  const std::size_t before = ProcessStats::PeakResidentBytes();
  ASSERT_GT(before, 0u);
  // Larger than the whole peak so far: holding it all at once must raise the peak.
  const std::size_t size = before + (32u << 20);
  auto block = std::make_unique<char[]>(size);
  std::memset(block.get(), 1, size);
  EXPECT_GE(ProcessStats::PeakResidentBytes(), size);
  EXPECT_EQ(block[size - 1], 1);
}

TEST(FramePacerTest, HoldsFramesToTheirScheduleAndStartsOverAfterAStall) {
  struct Step {
    double now;  // seconds, at the end of a frame
    int fps;
    double wait;
  };
  // 10 frames per second: a frame is due every 0.1 s.
  const Step steps[] = {
      {0.00, 10, 0.10},                    // the first frame: the schedule starts
      {0.13, 10, 0.07},                    // 30 ms of work: the rest of the period
      {0.25, 10, 0.05}, {0.45, 10, 0.00},  // ran 50 ms long: start the next at once...
      {0.47, 10, 0.03},                    // ...and the schedule catches up
      {1.50, 10, 0.00},                    // a one-second stall: a new schedule from now
      {1.52, 10, 0.08}, {1.60, 0, 0.00},   // no limit
      {1.61, 20, 0.05},                    // a new limit starts a new schedule
  };
  FramePacer pacer;
  for (const Step& s : steps) {
    EXPECT_NEAR(pacer.WaitAfterFrame(s.now, s.fps), s.wait, 1e-9) << "at " << s.now;
  }
}

}  // namespace
