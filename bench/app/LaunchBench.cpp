// How soon the game shows its first frame after it is launched, and where that time goes:
// the glosshop built beside this benchmark is started kLaunches times in its window on the
// display at hand (`glosshop --autoplay --benchmark-frames 1 --json`), and the medians of its
// launch steps are reported as counters, in milliseconds after the process started (see
// platform::LaunchTimes): `engine`, `display` (SDL's video), `window` (the window and its GL
// context, the GL driver loaded), `renderer`, `game` (the scene set up), `drawn` and `shown`
// (the first frame), `devices` (sound and controller, opened after it). The target: the first
// frame shown within 150 ms, median; the label says whether it was met.
//
// One launch before the measured ones finds the data folder and the GL driver's shader cache
// as a player's second launch does. Under Mesa's llvmpipe run it as the window benchmark is
// run: `xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_app_LaunchBench`.
// Without a display it reports an error and measures nothing.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kLaunches = 20;
constexpr std::chrono::milliseconds kSettle{300};
constexpr double kShownTargetMs = 150.0;

// The launch steps as the game's JSON summary names them, and the counters they become.
constexpr std::array<std::pair<const char*, const char*>, 8> kSteps{{
    {"engine", "engine"},
    {"display", "display"},
    {"window", "window"},
    {"renderer", "renderer"},
    {"gameSetUp", "game"},
    {"firstFrameDrawn", "drawn"},
    {"firstFrameShown", "shown"},
    {"devices", "devices"},
}};

struct Launch {
  bool ok = false;
  std::string error;
  nlohmann::json launchMs;
};

// Runs the game once and reads the launch steps from its summary on standard output.
Launch LaunchOnce(const fs::path& dataDir) {
  Launch launch;
  int out[2];
  if (::pipe(out) != 0) {
    launch.error = "no pipe";
    return launch;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  // What it says for a player (no sound device, say) is not the benchmark's to show.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::string binary = GH_GLOSSHOP_PATH;
  std::string dir = dataDir.string();
  std::vector<std::string> args = {binary,   "--autoplay", "--benchmark-frames", "1",
                                   "--json", "--no-ads",   "--data-dir",         dir};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string printed;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, n);
  ::close(out[0]);
  if (spawned != 0) {
    launch.error = "cannot start " + binary;
    return launch;
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    launch.error = "glosshop failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    return launch;
  }
  const std::size_t start = printed.rfind("\n{");
  const nlohmann::json summary = nlohmann::json::parse(
      printed.substr(start == std::string::npos ? 0 : start + 1), nullptr, false);
  if (summary.is_discarded() || !summary.contains("launchMs")) {
    launch.error = "glosshop ran without a window (no display?)";
    return launch;
  }
  launch.launchMs = summary["launchMs"];
  launch.ok = true;
  return launch;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) {
    state.SkipWithError("no display to open the game's window on");
    return;
  }
  const fs::path dataDir =
      fs::temp_directory_path() / ("glosshop-launchbench-" + std::to_string(::getpid()));
  fs::remove_all(dataDir);
  fs::create_directories(dataDir);

  std::map<std::string, std::vector<double>> steps;
  if (const Launch first = LaunchOnce(dataDir); !first.ok) {
    state.SkipWithError(first.error.c_str());
    fs::remove_all(dataDir);
    return;
  }
  for (auto _ : state) {
    // As a player would, the game is launched on a settled machine: the last launch's window
    // and process have had the time to go (back to back, the X server is still tearing the
    // last client down while the next one connects).
    state.PauseTiming();
    std::this_thread::sleep_for(kSettle);
    state.ResumeTiming();
    const Launch launch = LaunchOnce(dataDir);
    if (!launch.ok) {
      state.SkipWithError(launch.error.c_str());
      break;
    }
    for (const auto& [key, counter] : kSteps) {
      steps[counter].push_back(launch.launchMs.value(key, -1.0));
    }
  }
  fs::remove_all(dataDir);
  if (steps.empty()) return;

  for (const auto& [key, counter] : kSteps) state.counters[counter] = Median(steps[counter]);
  std::vector<double> shown = steps["shown"];
  std::sort(shown.begin(), shown.end());
  state.counters["shown_p90"] = shown[std::min(shown.size() - 1, shown.size() * 9 / 10)];
  state.SetLabel(Median(shown) <= kShownTargetMs ? "target met"
                                                 : "missed: first frame over 150 ms (median)");
}

BENCHMARK(BM_LaunchToFirstFrame)
    ->Iterations(kLaunches)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
