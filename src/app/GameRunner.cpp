#include "app/GameRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/DataFolder.h"
#include "app/GameSetup.h"
#include "app/PrefsDump.h"
#include "app/RunReport.h"
#include "app/SaveWatch.h"
#include "autoplay/Autoplayer.h"
#include "content/ContentResources.h"
#include "content/Scene.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Dbg.h"
#include "game/core/SceneRoot.h"
#include "game/core/ServiceLocator.h"
#include "game/core/Trace.h"
#include "game/model/GameData.h"
#include "game/services/RandomService.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/SqlitePrefsBackend.h"
#include "sdk/mediation/MediationAgent.h"
#if GH_HAS_DESKTOP
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/ProcessStats.h"
#endif

namespace app {

namespace {

constexpr int kDemoLevels = 3;
// A level of the scripted player lasts well under a minute of game time; past this many
// frames per level something is stuck and the run ends.
constexpr int kFramesPerLevelLimit = 60 * 60 * 3;

// The game log in the data folder, rewritten at every start.
int AddFileSink(const std::string& path) {
  auto file = std::make_shared<std::ofstream>(path, std::ios::trunc);
  if (!*file) return 0;
  return engine::Log::AddSink([file](engine::LogLevel level, std::string_view line) {
    if (level != engine::LogLevel::Info) *file << '[' << engine::ToString(level) << "] ";
    *file << line << '\n';
    file->flush();
  });
}

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

int BadOption(const std::string& message) {
  std::fprintf(stderr, "glosshop: %s\nRun 'glosshop --help' for the options.\n", message.c_str());
  return kExitBadOption;
}

// The game log of a run: always into the data folder, also on the terminal with --verbose.
// The sinks go when the run does, however it ends.
class RunLog {
 public:
  RunLog(const std::string& dataDir, bool verbose)
      : file_(AddFileSink(dataDir + "/glosshop.log")),
        terminal_(verbose ? engine::Log::AddStderrSink() : 0) {
    game::Dbg::isLoggable = verbose;
  }
  ~RunLog() {
    if (terminal_) engine::Log::RemoveSink(terminal_);
    if (file_) engine::Log::RemoveSink(file_);
  }
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

 private:
  int file_;
  int terminal_;
};

// Whether this run has a window, and what a run without one plays. Adjusts `options` for a
// headless demo and says so on the terminal when there is no display; an exit code when the
// options ask for what this run cannot do.
std::optional<int> DecideMode(Options& options, bool& headless) {
  headless = options.headless;
#if !GH_HAS_DESKTOP
  headless = true;
#endif
  const bool noDisplay = !headless && !HasDisplay();
  if (noDisplay) headless = true;
  // Decided after the display check: without a display a screenshot or a frame-time
  // measurement cannot be made either, and the run must say so rather than leave them out.
  if (headless && (!options.screenshot.empty() || options.benchmarkFrames > 0)) {
    return BadOption(
        std::string(options.screenshot.empty() ? "--benchmark-frames" : "--screenshot") +
        ": needs a window, and this run has none (--headless or no display)");
  }
  // Headless, nobody can touch the screen: unless only frames were asked for, the scripted
  // player plays a short demo.
  if (headless && !options.autoplay && options.frames < 0) options.autoplay = true;
  if (options.autoplay && options.levels < 0 && headless) options.levels = kDemoLevels;
  if (noDisplay) {
    if (options.autoplay) {
      const std::string limit =
          options.frames >= 0 ? " for at most " + std::to_string(options.frames) + " frames" : "";
      std::printf(
          "glosshop: no display found; playing %d level%s headless with the scripted "
          "player%s\n",
          options.levels, options.levels == 1 ? "" : "s", limit.c_str());
    } else {
      std::printf("glosshop: no display found; running %d frames headless\n", options.frames);
    }
  }
  return std::nullopt;
}

// What playing the game came to, besides the game's own records.
struct Played {
  int frames = 0;
  int exitCode = 0;
  std::vector<std::string> figureLines;  // --benchmark-frames: the figures, a line each
  nlohmann::ordered_json figures;        // the same for --json (empty without a measurement)
};

#if GH_HAS_DESKTOP
// When the run's own steps of the launch were done, in seconds since the process started
// (the window's steps are the platform's LaunchTimes).
struct AppLaunchTimes {
  double started = -1;    // the command line read, the run begun
  double engine = -1;     // the engine made with its systems and the stored preferences
  double gameSetUp = -1;  // the game's scene set up, once the window was open
};

// One step of the launch for --benchmark-frames: its key in the JSON summary, its name on
// the launch line, and when it was done, in milliseconds since the process started (-1:
// unknown).
struct LaunchStep {
  const char* key;
  const char* label;
  double ms;
};

std::vector<LaunchStep> LaunchSteps(const AppLaunchTimes& app,
                                    const platform::LaunchTimes& window) {
  const auto ms = [](double seconds) { return seconds < 0 ? -1.0 : seconds * 1000.0; };
  return {{"started", "run begun", ms(app.started)},
          {"engine", "engine", ms(app.engine)},
          {"display", "display", ms(window.display)},
          {"window", "window and GL", ms(window.window)},
          {"renderer", "renderer", ms(window.renderer)},
          {"gameSetUp", "game set up", ms(app.gameSetUp)},
          {"firstFrameDrawn", "first frame drawn", ms(window.drawn)},
          {"firstFrameShown", "shown", ms(window.shown)},
          {"devices", "sound and controller", ms(window.devices)}};
}

nlohmann::ordered_json LaunchFigures(const std::vector<LaunchStep>& steps) {
  nlohmann::ordered_json figures = nlohmann::ordered_json::object();
  for (const LaunchStep& step : steps) figures[step.key] = step.ms;
  return figures;
}

std::string LaunchLine(const std::vector<LaunchStep>& steps) {
  std::string line = "launch, ms after the process started:";
  for (const LaunchStep& step : steps) {
    char text[64];
    std::snprintf(text, sizeof text, " %s %.0f,", step.label, step.ms);
    line += text;
  }
  line.pop_back();
  return line;
}

// The game in its window until it quits, the window is closed or the frames asked for are run.
Played PlayInWindow(platform::DesktopPlatform& desktop, const Options& options,
                    const AppLaunchTimes& launch) {
  platform::RunOptions run;
  run.maxFrames = options.frames >= 0 ? options.frames : -1;
  if (options.benchmarkFrames > 0 && run.maxFrames < 0) run.maxFrames = options.benchmarkFrames;
  run.measureFrameTimes = options.benchmarkFrames > 0;
  if (!options.screenshot.empty()) {
    run.screenshotPath = options.screenshot;
    run.screenshotAfterFrames = run.maxFrames > 0 ? run.maxFrames : 1;
    if (run.maxFrames < 0) run.maxFrames = 1;
  }
  const platform::RunResult result = desktop.Run(run);

  Played played;
  played.frames = result.frames;
  if (run.measureFrameTimes) {
    const double firstFrameMs = desktop.firstFrameSeconds() * 1000.0;
    const double peakMb = static_cast<double>(result.peakResidentBytes) / (1024.0 * 1024.0);
    char figures[160];
    std::snprintf(figures, sizeof figures,
                  "first frame shown %.0f ms after launch; peak resident memory %.1f MB",
                  firstFrameMs, peakMb);
    const std::vector<LaunchStep> steps = LaunchSteps(launch, desktop.launchTimes());
    played.figureLines = {result.frameTimes.ToString(),
                          "after the first second: " + result.settledFrameTimes.ToString(), figures,
                          LaunchLine(steps)};
    played.figures = {{"frameTimes", result.frameTimes.ToString()},
                      {"settledFrameTimes", result.settledFrameTimes.ToString()},
                      {"firstFrameMs", firstFrameMs},
                      {"peakResidentMB", peakMb},
                      {"launchMs", LaunchFigures(steps)}};
  }
  if (!options.screenshot.empty() && !result.screenshotSaved) {
    std::fprintf(stderr, "glosshop: the screenshot %s could not be saved\n",
                 options.screenshot.c_str());
    played.exitCode = kExitFailed;
  }
  return played;
}
#endif

// The game in fixed 1/60 s frames without a window, until it quits or the frames run out.
Played PlayHeadless(engine::Engine& engine, const Options& options) {
  platform::HeadlessPlatform loop(engine);
  // Worked out in 64 bits: a large --levels times the per-level limit overflows an int.
  const std::int64_t levelLimit =
      static_cast<std::int64_t>(options.levels > 0 ? options.levels : kDemoLevels) *
      kFramesPerLevelLimit;
  const std::int64_t limit = options.frames >= 0 ? options.frames : levelLimit;
  loop.RunFrames(static_cast<int>(std::min<std::int64_t>(limit, std::numeric_limits<int>::max())));
  Played played;
  played.frames = static_cast<int>(loop.framesRun());
  return played;
}

}  // namespace

int Run(const Options& requested) {
#if GH_HAS_DESKTOP
  AppLaunchTimes launch;
  launch.started = platform::ProcessStats::SecondsSinceLaunch();
#endif
  Options options = requested;
  const std::string dataDir = ResolveDataFolder(options.dataDir);
  std::string error;
  // A look into the store leaves everything as it is: no folder is made for it.
  if (options.dumpPrefs) return DumpPrefs(dataDir);
  if (!PrepareDataFolder(dataDir, error)) {
    std::fprintf(stderr, "glosshop: %s\n", error.c_str());
    return kExitFailed;
  }
  // Before anything is written to the folder (even the game log): one copy at a time.
  const platform::DataFolderLock lock(dataDir);
  if (!lock.held()) {
    if (lock.inUse()) {
      std::fprintf(stderr,
                   "glosshop: the data folder %s is in use by another copy of the game%s; close "
                   "it first, or give this one another --data-dir (--dump-prefs still works)\n",
                   dataDir.c_str(),
                   lock.holder().empty() ? "" : (" (process " + lock.holder() + ")").c_str());
      return kExitFolderInUse;
    }
    std::fprintf(stderr, "glosshop: the data folder %s cannot be locked for this run: %s\n",
                 dataDir.c_str(), lock.error().c_str());
    return kExitFailed;
  }

  bool headless = true;
  if (const std::optional<int> exitCode = DecideMode(options, headless)) return *exitCode;

  const RunLog log(dataDir, options.verbose);
  RunReport report;
  if (!report.Open(options.trace, error)) return BadOption("--trace: " + error);
  game::Trace::SetSink(&report);
  sdk::MediationAgent::SetHeadless(headless);
  sdk::MediationAgent::SetAdsDisabled(options.noAds);
  if (options.seed) sdk::MediationAgent::SetSeed(*options.seed);

  const auto started = std::chrono::steady_clock::now();
  SaveWatch saves;  // outlives the engine, which saves as it goes
  Played played;
  int finalLevel = 0;
  int softCurrency = 0;
  {
    engine::EngineOptions engineOptions;
    engineOptions.app.version = GH_VERSION;
    engineOptions.dataPath = dataDir;
    engineOptions.seed = options.seed;
    auto backend = std::make_unique<platform::SqlitePrefsBackend>(dataDir + "/prefs.sqlite");
    const platform::SqlitePrefsBackend& store = *backend;  // the engine owns it from here
    engineOptions.prefsBackend = std::move(backend);
#if GH_HAS_DESKTOP
    if (!headless) engineOptions.realClock = platform::DesktopPlatform::RealClock();
#endif
    engine::Engine engine(std::move(engineOptions));
    RegisterSystems(engine, options);
    // Files found beside the store and kept aside instead of applied: the player hears of them.
    for (const std::string& notice : store.notices()) {
      std::fprintf(stderr, "glosshop: %s\n", notice.c_str());
    }
    saves.Watch(engine.prefs(), store.movedAsidePath(), store.knowsTheStore());
#if GH_HAS_DESKTOP
    launch.engine = platform::ProcessStats::SecondsSinceLaunch();
#endif

#if GH_HAS_DESKTOP
    std::unique_ptr<platform::DesktopPlatform> desktop;
    if (!headless) {
      platform::DesktopOptions window;
      window.width = options.windowWidth;
      window.height = options.windowHeight;
      window.vsync = options.vsync;
      window.onSoundless = [] {
        std::fprintf(stderr, "glosshop: no sound device could be opened; playing without sound\n");
      };
      auto opened = platform::DesktopPlatform::Open(engine, window);
      if (opened.platform == nullptr) {
        std::fprintf(stderr, "glosshop: the window could not be opened: %s\n",
                     opened.error.c_str());
        played.exitCode = kExitFailed;
      }
      desktop = std::move(opened.platform);
    }
#endif

    if (played.exitCode == 0) {
      SetUpGame(engine, options, engine::Prefs::HasKey("save_game"));
#if GH_HAS_DESKTOP
      launch.gameSetUp = platform::ProcessStats::SecondsSinceLaunch();
      played = desktop ? PlayInWindow(*desktop, options, launch) : PlayHeadless(engine, options);
#else
      played = PlayHeadless(engine, options);
#endif
      const game::PlayerData& player = *game::SceneRoot::gameData()->playerData;
      finalLevel = player.Level;
      softCurrency = player.softCurrency();
    }
#if GH_HAS_DESKTOP
    desktop.reset();  // the window goes before the engine
#endif
  }  // the engine goes: the scene root saves the game, the store is written out
  game::Trace::SetSink(nullptr);

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (played.exitCode == 0) {
    if (options.json) {
      nlohmann::ordered_json summary =
          report.Json(played.frames, seconds, finalLevel, softCurrency);
      summary["saved"] = saves.saved();
      if (!saves.saved()) summary["saveProblem"] = saves.problem();
      for (const auto& [key, value] : played.figures.items()) summary[key] = value;
      std::printf("%s\n",
                  summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    } else {
      std::fputs(report.Text().c_str(), stdout);
      for (const std::string& line : played.figureLines) std::printf("%s\n", line.c_str());
      if (saves.saved()) {
        std::printf(
            "glosshop: %d frames in %.1f s; now at level %d with %d coins (data folder %s)\n",
            played.frames, seconds, finalLevel, softCurrency, dataDir.c_str());
      } else {
        std::printf(
            "glosshop: %d frames in %.1f s; reached level %d with %d coins, but this progress is "
            "NOT saved: %s (data folder %s)\n",
            played.frames, seconds, finalLevel, softCurrency, saves.problem().c_str(),
            dataDir.c_str());
      }
    }
    if (!saves.saved()) played.exitCode = kExitNotSaved;
  }
  return played.exitCode;
}

}  // namespace app
