// The game in a browser page. The page's address carries the options (see UrlOptions.h); the
// preferences live in the browser's localStorage, the log and the analytics lines in a data
// folder in memory (capped). The browser drives the frames, so the run's state lives on the
// heap from main() on, and the run ends inside a frame.
//
// One tab of a site plays at a time: the page (index.html) holds the site's play lock before
// main() runs, and main() starts nothing unless the page says this tab holds it. When another
// tab asks for the game, the page calls gh_hand_over(): the run ends there (the engine goes,
// which saves) and the page lets the lock go. The page also shows what the player must know:
// progress that is not being saved (PageSaveWatch) and a save game that could not be read.

#include <emscripten.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#include "app/DataFolder.h"
#include "app/GameSetup.h"
#include "app/UrlOptions.h"
#include "app/web/ConsoleRunReport.h"
#include "app/web/PageSaveWatch.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Dbg.h"
#include "game/core/GameDataService.h"
#include "game/core/SceneRoot.h"
#include "game/core/ServiceLocator.h"
#include "game/core/Trace.h"
#include "game/menus/InGameMenu.h"
#include "game/menus/MenuManager.h"
#include "game/model/GameData.h"
#include "platform/web/FileRotation.h"
#include "platform/web/WebStoragePrefsBackend.h"
#include "platform/web/browser/BrowserLocalStorage.h"
#include "platform/web/browser/WebPlatform.h"
#include "sdk/mediation/MediationAgent.h"

namespace {

constexpr const char* kDataDir = "/data";
// The log and the analytics lines each keep at most about twice this in memory.
constexpr std::uintmax_t kFileLimitBytes = 256 * 1024;
constexpr std::uint64_t kRotateEveryFrames = 600;

EM_JS(char*, gh_page_query, (), {
  var query = window.location.search || "";
  var size = lengthBytesUTF8(query) + 1;
  var copy = _malloc(size);
  stringToUTF8(query, copy, size);
  return copy;
});

// The page shows what stopped the game in place of the canvas.
EM_JS(void, gh_page_problem, (const char* text), {
  if (Module["showProblem"]) Module["showProblem"](UTF8ToString(text));
});

// The page's notices over the game: "save" (progress not being saved; empty text hides it)
// and "load" (the save game could not be read; the player dismisses it).
EM_JS(void, gh_page_notice, (const char* kind, const char* text), {
  if (window.GlossHopPage) window.GlossHopPage.notice(UTF8ToString(kind), UTF8ToString(text));
});

// Whether this tab holds the site's play lock (a page without the lock's code: yes).
EM_JS(int, gh_page_may_play, (),
      { return !window.GlossHopPage || window.GlossHopPage.mayPlay() ? 1 : 0; });

// The run is over and its last save made: the page lets the play lock go.
EM_JS(void, gh_page_run_over, (), {
  if (window.GlossHopPage) window.GlossHopPage.runOver();
});

void ToConsole(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

// Everything a run holds, alive from main() until the run ends in a frame.
struct WebRun {
  app::UrlOptions url;
  platform::BrowserLocalStorage storage;
  std::unique_ptr<platform::RotatingLineFile> logFile;
  int logSink = 0;
  int consoleSink = 0;
  std::unique_ptr<app::ConsoleRunReport> report;
  // Before the engine, which saves as it goes away.
  app::PageSaveWatch saves{
      {ToConsole, [](const std::string& text) { gh_page_notice("save", text.c_str()); }}};
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<platform::WebPlatform> platform;
  bool finished = false;

  ~WebRun() {
    game::Trace::SetSink(nullptr);
    if (consoleSink) engine::Log::RemoveSink(consoleSink);
    if (logSink) engine::Log::RemoveSink(logSink);
  }
};

WebRun* gRun = nullptr;

// The run is over: the engine goes (the game saves), the summary goes to the console, and the
// page lets the play lock go. Once; the platform's frames have stopped.
void Finish() {
  WebRun& run = *gRun;
  if (run.finished) return;
  run.finished = true;
  const std::uint64_t frames = run.platform->frames();
  const std::string frameTimes = run.platform->frameTimes().ToString();
  const game::PlayerData& player = *game::SceneRoot::gameData()->playerData;
  const int level = player.Level;
  const int coins = player.softCurrency();
  run.platform.reset();  // before the engine, whose render hook it holds
  run.engine.reset();
  game::Trace::SetSink(nullptr);
  std::fputs(run.report->Text().c_str(), stdout);
  if (run.saves.saved()) {
    std::printf("glosshop: %llu frames; now at level %d with %d coins\n",
                static_cast<unsigned long long>(frames), level, coins);
  } else {
    std::printf(
        "glosshop: %llu frames; reached level %d with %d coins, but this progress is NOT saved: "
        "%s\n",
        static_cast<unsigned long long>(frames), level, coins, run.saves.problem().c_str());
  }
  std::printf("glosshop: frame times %s\n", frameTimes.c_str());
  std::printf("glosshop: done\n");
  std::fflush(stdout);
  gh_page_run_over();
}

// A level is being played: its HUD is the menu on top (not a pause or end menu) and the game
// is not in the background. The screen stays on only then.
bool PlayingALevel() {
  const game::GameData* data = game::SceneRoot::gameData();
  const game::MenuManager* menus = game::MenuManager::Instance();
  return data && data->sessionData && data->sessionData->state() == game::SessionState::PLAY &&
         !engine::Application::isPaused() && menus &&
         dynamic_cast<const game::InGameMenu*>(menus->GetActiveMenu()) != nullptr;
}

void AfterFrame() {
  WebRun& run = *gRun;
  run.platform->KeepScreenOn(PlayingALevel());
  const std::uint64_t frames = run.platform->frames();
  if (frames % kRotateEveryFrames == 0) {
    platform::RotateIfLarger(std::string(kDataDir) + "/analytics.jsonl", kFileLimitBytes);
  }
  const int limit = run.url.options.frames;
  if (engine::Application::quitRequested() ||
      (limit >= 0 && frames >= static_cast<std::uint64_t>(limit))) {
    // The rest once this frame has returned: the platform and the engine are still in it.
    run.platform->Stop();
    emscripten_async_call([](void*) { Finish(); }, nullptr, 0);
  }
}

}  // namespace

// Another tab takes the game over: this run ends now, between two frames (the page calls this
// from an event), and its progress is saved as the engine goes.
extern "C" EMSCRIPTEN_KEEPALIVE void gh_hand_over() {
  if (gRun == nullptr || gRun->finished || !gRun->engine) return;
  std::printf("glosshop: the game goes on in another tab; this one saves and stops\n");
  if (gRun->platform) gRun->platform->Stop();
  Finish();
}

int main() {
  // Without the play lock another tab may be writing the store: nothing here may read it.
  if (!gh_page_may_play()) {
    ToConsole("glosshop: the game plays in another tab; this one does not start");
    return 0;
  }
  gRun = new WebRun();  // lives as long as the page: the browser calls into it
  WebRun& run = *gRun;
  char* query = gh_page_query();
  run.url = app::ParseUrlQuery(query);
  std::free(query);
  for (const std::string& problem : run.url.problems) ToConsole("glosshop: " + problem);
  const app::Options& options = run.url.options;

  std::string error;
  if (!app::PrepareDataFolder(kDataDir, error)) {
    std::fprintf(stderr, "glosshop: %s\n", error.c_str());
    return 1;
  }
  run.logFile = std::make_unique<platform::RotatingLineFile>(
      std::string(kDataDir) + "/glosshop.log", kFileLimitBytes);
  run.logSink =
      engine::Log::AddSink([&file = *run.logFile](engine::LogLevel level, std::string_view line) {
        std::string text;
        if (level != engine::LogLevel::Info)
          text = "[" + std::string(engine::ToString(level)) + "] ";
        file.WriteLine(text + std::string(line));
      });
  if (options.verbose) run.consoleSink = engine::Log::AddStderrSink();
  game::Dbg::isLoggable = options.verbose;

  run.report = std::make_unique<app::ConsoleRunReport>(run.url.trace);
  game::Trace::SetSink(run.report.get());
  // Fixed frames are a headless run in the page: adverts close themselves, as they do there.
  sdk::MediationAgent::SetHeadless(run.url.fixedStep);
  sdk::MediationAgent::SetAdsDisabled(options.noAds);
  if (options.seed) sdk::MediationAgent::SetSeed(*options.seed);

  engine::EngineOptions engineOptions;
  engineOptions.app.version = GH_VERSION;
  engineOptions.dataPath = kDataDir;
  engineOptions.seed = options.seed;
  engineOptions.prefsBackend = std::make_unique<platform::WebStoragePrefsBackend>(run.storage);
  if (!run.url.fixedStep) engineOptions.realClock = platform::WebPlatform::RealClock();
  run.engine = std::make_unique<engine::Engine>(std::move(engineOptions));
  app::RegisterSystems(*run.engine, options);
  run.saves.Watch(run.engine->prefs());

  platform::WebOptions web;
  web.fixedStep = run.url.fixedStep;
  run.platform = platform::WebPlatform::Open(*run.engine, web, error);
  if (!run.platform) {
    std::fprintf(stderr, "glosshop: %s\n", error.c_str());
    gh_page_problem(error.c_str());
    // This tab cannot play: another one may.
    run.engine.reset();
    run.finished = true;
    gh_page_run_over();
    return 1;
  }
  app::SetUpGame(*run.engine, options, engine::Prefs::HasKey("save_game"));
  // Once, when the save game could not be read (its text is kept aside).
  const std::string& unreadable =
      game::ServiceLocator::GetService<game::GameDataService>().loadProblem();
  if (!unreadable.empty()) {
    ToConsole("glosshop: " + unreadable);
    std::string text = unreadable + ".";
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    gh_page_notice("load", text.c_str());
  }
  run.platform->Start(&AfterFrame);
  return 0;
}
