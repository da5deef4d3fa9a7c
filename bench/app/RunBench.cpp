// A headless run of twenty levels with the scripted player, the way `glosshop --headless
// --autoplay --levels 20` plays them: wall time per level, simulated time per wall second,
// peak resident memory and its growth once the pool has seen a level, heap allocations per
// frame. Targets: at least 200x real time, under 60 MB peak, under 1 MB growth from the end of
// level 2 to the end of level 20. The label names any target missed.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "engine/app/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/core/SceneRoot.h"
#include "game/model/GameData.h"
#include "support/Allocations.h"
#include "support/ScriptedGame.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 20;
constexpr float kFrame = 1.0f / 60.0f;
constexpr std::uint32_t kSeed = 7;
// The same stuck-run guard as glosshop's: three minutes of game time per level.
constexpr std::int64_t kFrameLimit = std::int64_t{kLevels} * 60 * 60 * 3;

// A field of /proc/self/status in megabytes ("VmHWM", "VmRSS"); 0 when it cannot be read.
double StatusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) {
      return std::stod(line.substr(field.size() + 1)) / 1024.0;  // the value is in kB
    }
  }
  return 0;
}

struct LevelMark {
  double wallSeconds = 0;  // since the run started
  std::int64_t frames = 0;
  double peakMegabytes = 0;
  double residentMegabytes = 0;
  std::uint64_t allocations = 0;  // since the run started
};

void BM_TwentyLevelsHeadless(benchmark::State& state) {
  const fs::path dataDir =
      fs::temp_directory_path() / ("glosshop-runbench-" + std::to_string(::getpid()));
  fs::remove_all(dataDir);
  fs::create_directories(dataDir);

  std::int64_t frames = 0;
  std::uint64_t allocations = 0;
  std::vector<LevelMark> marks;
  int finalLevel = 0;
  double wallSeconds = 0;
  for (auto _ : state) {
    engine::EngineOptions options;
    options.dataPath = dataDir.string();
    options.seed = kSeed;
    engine::Engine engine(std::move(options));  // memory preferences
    bench::SetUpGame(engine, kSeed, /*headless=*/true);
    autoplay::Autoplayer& player = engine.Register<autoplay::Autoplayer>();
    player.Configure({.aimOffset = 0.0f, .levels = kLevels});

    const std::uint64_t allocationsBefore = bench::AllocationCount();
    const auto started = std::chrono::steady_clock::now();
    int played = 0;
    while (!player.done() && frames < kFrameLimit) {
      engine.Frame(kFrame);
      ++frames;
      if (player.levelsPlayed() != played) {
        played = player.levelsPlayed();
        marks.push_back(
            {.wallSeconds =
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
             .frames = frames,
             .peakMegabytes = StatusMegabytes("VmHWM"),
             .residentMegabytes = StatusMegabytes("VmRSS"),
             .allocations = bench::AllocationCount() - allocationsBefore});
      }
    }
    wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    allocations = bench::AllocationCount() - allocationsBefore;
    finalLevel = game::SceneRoot::gameData()->playerData->Level;
  }
  fs::remove_all(dataDir);

  if (static_cast<int>(marks.size()) != kLevels) {
    state.SkipWithError(("only " + std::to_string(marks.size()) + " levels were played").c_str());
    return;
  }
  double slowest = 0;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const double previous = i == 0 ? 0.0 : marks[i - 1].wallSeconds;
    slowest = std::max(slowest, marks[i].wallSeconds - previous);
  }
  const double simulatedSeconds = static_cast<double>(frames) * kFrame;
  const LevelMark& second = marks[1];
  const LevelMark& tenth = marks[9];  // from here on every course has its full length
  const LevelMark& last = marks.back();

  state.counters["levels"] = static_cast<double>(marks.size());
  state.counters["levels_won"] = finalLevel - 1;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["wall_ms/level"] = wallSeconds * 1000.0 / kLevels;
  state.counters["slowest_level_ms"] = slowest * 1000.0;
  state.counters["sim_x_realtime"] = simulatedSeconds / wallSeconds;
  state.counters["peak_MB"] = last.peakMegabytes;
  state.counters["peak_growth_MB_2_to_20"] = last.peakMegabytes - second.peakMegabytes;
  state.counters["rss_growth_MB_2_to_20"] = last.residentMegabytes - second.residentMegabytes;
  // Courses grow up to level 10 and the pool grows with them; after that it only reuses.
  state.counters["peak_growth_MB_10_to_20"] = last.peakMegabytes - tenth.peakMegabytes;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  // Once the pool has seen a level: the levels after the second.
  state.counters["allocs/frame_after_2"] =
      static_cast<double>(last.allocations - second.allocations) /
      static_cast<double>(last.frames - second.frames);

  const bool fastEnough = simulatedSeconds / wallSeconds >= 200.0;
  const bool smallEnough = last.peakMegabytes < 60.0;
  const bool steady = last.peakMegabytes - second.peakMegabytes < 1.0;
  state.SetLabel(fastEnough && smallEnough && steady
                     ? "targets met"
                     : std::string("MISSED:") + (fastEnough ? "" : " speed") +
                           (smallEnough ? "" : " peak") + (steady ? "" : " growth"));
}
BENCHMARK(BM_TwentyLevelsHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
