#include "app/GameRunner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/DataFolder.h"
#include "app/GameSetup.h"
#include "app/OutOfMemory.h"
#include "app/PrefsDump.h"
#include "app/ResetProgress.h"
#include "app/RunReport.h"
#include "app/SaveWatch.h"
#include "app/StopSignals.h"
#include "app/StoreGate.h"
#include "autoplay/Autoplayer.h"
#include "content/ContentResources.h"
#include "content/Scene.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/AppendFile.h"
#include "engine/core/FileRotation.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Dbg.h"
#include "game/core/GameDataService.h"
#include "game/core/SceneRoot.h"
#include "game/core/ServiceLocator.h"
#include "game/core/Trace.h"
#include "game/model/GameData.h"
#include "game/services/RandomService.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/SqlitePrefsBackend.h"
#include "sdk/analytics/Tallis.h"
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

// The game log in the data folder, begun afresh at every start; the last run's is kept as
// "glosshop.log.1" (one is kept). Something that is no regular file in its place (a FIFO,
// which would hold the game at its first line) is left alone and the run keeps no log: the
// terminal says so.
int AddFileSink(const std::string& path) {
  engine::RotateIfLarger(path, 0);
  auto file = std::make_shared<engine::AppendFile>();
  if (!file->Open(path, engine::AppendFile::Start::Empty)) {
    std::fprintf(stderr, "glosshop: the game log cannot be written: %s; this run keeps none\n",
                 file->error().c_str());
    return 0;
  }
  return engine::Log::AddSink([file](engine::LogLevel level, std::string_view line) {
    std::string text;
    if (level != engine::LogLevel::Info) text = std::string("[") + engine::ToString(level) + "] ";
    text += line;
    text += '\n';
    file->Write(text);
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
// headless demo and says so on the terminal when there is no display (`noDisplay`: a window
// was meant, and the run is headless for want of a display); an exit code when the options ask
// for what this run cannot do.
std::optional<int> DecideMode(Options& options, bool& headless, bool& noDisplay) {
  headless = options.headless;
#if !GH_HAS_DESKTOP
  headless = true;
#endif
  noDisplay = !headless && !HasDisplay();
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
    // What stands in for the window must not play into the player's own save.
    const char* where = options.dataDir.empty()
                            ? ", in a temporary data folder removed afterwards (--data-dir "
                              "DIR plays in DIR)"
                            : "";
    if (options.autoplay) {
      const std::string limit =
          options.frames >= 0 ? " for at most " + std::to_string(options.frames) + " frames" : "";
      std::printf(
          "glosshop: no display found; playing %d level%s headless with the scripted "
          "player%s%s\n",
          options.levels, options.levels == 1 ? "" : "s", limit.c_str(), where);
    } else {
      std::printf("glosshop: no display found; running %d frames headless%s\n", options.frames,
                  where);
    }
  }
  return std::nullopt;
}

// A data folder of the run's own, removed with everything in it when the run is over.
class TemporaryDataFolder {
 public:
  TemporaryDataFolder() = default;
  ~TemporaryDataFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TemporaryDataFolder(const TemporaryDataFolder&) = delete;
  TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

  // False (with `error`) when it could not be made.
  bool Make(std::string& error) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / "glosshop-demo-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) {
      error = "a temporary data folder cannot be made (" + pattern + "): " + std::strerror(errno);
      return false;
    }
    path_ = pattern;
    return true;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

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
  std::string error;
  // A look into the store leaves everything as it is: no folder is made for it.
  if (options.dumpPrefs) return DumpPrefs(ResolveDataFolder(options.dataDir));

  bool headless = true;
  bool noDisplay = false;
  if (const std::optional<int> exitCode = DecideMode(options, headless, noDisplay)) {
    return *exitCode;
  }
  // Declared before the lock, so that it goes after it.
  TemporaryDataFolder temporary;
  if (noDisplay && options.dataDir.empty() && !temporary.Make(error)) {
    std::fprintf(stderr, "glosshop: %s; give the run one with --data-dir\n", error.c_str());
    return kExitFailed;
  }
  const std::string dataDir =
      temporary.path().empty() ? ResolveDataFolder(options.dataDir) : temporary.path();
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
  if (options.resetProgress) return ResetProgress(dataDir);

  const StopSignals stopSignals;
  const OutOfMemoryExit outOfMemoryExit;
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
  std::string loadProblem;
  // Set, without allocating, when the run is given up: from then on the store takes no more
  // writes, so the way out cannot save a half-made game over the last good save.
  bool givenUp = false;
  {
    std::optional<engine::Engine> engine;
    try {
      engine::EngineOptions engineOptions;
      engineOptions.app.version = GH_VERSION;
      engineOptions.dataPath = dataDir;
      engineOptions.seed = options.seed;
      auto backend = std::make_unique<platform::SqlitePrefsBackend>(dataDir + "/prefs.sqlite");
      const platform::SqlitePrefsBackend& store = *backend;  // the engine owns it from here
      engineOptions.prefsBackend = std::make_unique<StoreGate>(std::move(backend), givenUp);
#if GH_HAS_DESKTOP
      if (!headless) engineOptions.realClock = platform::DesktopPlatform::RealClock();
#endif
      engine.emplace(std::move(engineOptions));
      RegisterSystems(*engine, options);
      engine->Register<QuitOnStopSignal>();
      // Files found beside the store and kept aside instead of applied: the player hears of
      // them.
      for (const std::string& notice : store.notices()) {
        std::fprintf(stderr, "glosshop: %s\n", notice.c_str());
      }
      saves.Watch(engine->prefs(), store.movedAsidePath(), store.knowsTheStore());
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
          std::fprintf(stderr,
                       "glosshop: no sound device could be opened; playing without sound\n");
        };
        auto opened = platform::DesktopPlatform::Open(*engine, window);
        if (opened.platform == nullptr) {
          std::fprintf(stderr, "glosshop: the window could not be opened: %s\n",
                       opened.error.c_str());
          played.exitCode = kExitFailed;
        }
        desktop = std::move(opened.platform);
      }
#endif

      if (played.exitCode == 0) {
        SetUpGame(*engine, options, engine::Prefs::HasKey("save_game"));
        // The save game was read as the scene was built: a damaged one is told here, once.
        loadProblem = game::ServiceLocator::GetService<game::GameDataService>().loadProblem();
        if (!loadProblem.empty()) std::fprintf(stderr, "glosshop: %s\n", loadProblem.c_str());
#if GH_HAS_DESKTOP
        launch.gameSetUp = platform::ProcessStats::SecondsSinceLaunch();
        played = desktop ? PlayInWindow(*desktop, options, launch) : PlayHeadless(*engine, options);
#else
        played = PlayHeadless(*engine, options);
#endif
        const game::PlayerData& player = *game::SceneRoot::gameData()->playerData;
        finalLevel = player.Level;
        softCurrency = player.softCurrency();
        if (const auto* tallis = engine->Find<sdk::Tallis>();
            tallis != nullptr && tallis->droppedCount() > 0) {
          std::fprintf(stderr, "glosshop: %zu analytics events of this run were dropped: %s\n",
                       tallis->droppedCount(), tallis->problem().c_str());
        }
      }
#if GH_HAS_DESKTOP
      desktop.reset();  // the window goes before the engine
#endif
    } catch (const std::bad_alloc&) {
      // Nothing here may allocate: memory has run out.
      givenUp = true;
      saves.Mute();
      TellOutOfMemory();
    }
    engine.reset();  // the scene root saves the game, the store is written out (unless given up)
  }
  game::Trace::SetSink(nullptr);
  if (givenUp) return kExitFailed;

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (played.exitCode == 0) {
    const std::string folder = temporary.path().empty() ? "data folder " + dataDir
                                                        : "in a temporary data folder, removed now";
    if (options.json) {
      nlohmann::ordered_json summary =
          report.Json(played.frames, seconds, finalLevel, softCurrency);
      summary["saved"] = saves.saved();
      if (!saves.saved()) summary["saveProblem"] = saves.problem();
      if (!loadProblem.empty()) summary["loadProblem"] = loadProblem;
      if (const int signal = StopSignals::received()) {
        summary["stoppedBy"] = StopSignals::Name(signal);
      }
      for (const auto& [key, value] : played.figures.items()) summary[key] = value;
      std::printf("%s\n",
                  summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    } else {
      std::fputs(report.Text().c_str(), stdout);
      for (const std::string& line : played.figureLines) std::printf("%s\n", line.c_str());
      const std::string playedLine = PlayedText(played.frames, seconds, headless);
      if (saves.saved()) {
        std::printf("glosshop: %s; now at level %d with %d coins (%s)\n", playedLine.c_str(),
                    finalLevel, softCurrency, folder.c_str());
      } else {
        std::printf(
            "glosshop: %s; reached level %d with %d coins, but this progress is NOT saved: %s "
            "(%s)\n",
            playedLine.c_str(), finalLevel, softCurrency, saves.problem().c_str(), folder.c_str());
      }
    }
    if (!saves.saved()) played.exitCode = kExitNotSaved;
  }
  return played.exitCode;
}

}  // namespace app
