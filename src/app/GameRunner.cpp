#include "app/GameRunner.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

#include "app/DataFolder.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameServices.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/storage/SqlitePrefsBackend.h"

namespace app {

namespace {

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

}  // namespace

int Run(const Options& options) {
  const std::string dataDir = ResolveDataFolder(options.dataDir);
  std::string error;
  if (!PrepareDataFolder(dataDir, error)) {
    std::fprintf(stderr, "glosshop: %s\n", error.c_str());
    return 1;
  }
  const int fileSink = AddFileSink(dataDir + "/glosshop.log");
  const int stderrSink = options.verbose ? engine::Log::AddStderrSink() : 0;

  const auto started = std::chrono::steady_clock::now();
  int frames = 0;
  {
    engine::EngineOptions engineOptions;
    engineOptions.app.version = GH_VERSION;
    engineOptions.dataPath = dataDir;
    engineOptions.prefsBackend =
        std::make_unique<platform::SqlitePrefsBackend>(dataDir + "/prefs.sqlite");
    engine::Engine engine(std::move(engineOptions));
    game::GameServices::Initialize();
    platform::HeadlessPlatform headless(engine);
    const int wanted = options.frames < 0 ? 60 : options.frames;
    headless.RunFrames(wanted);
    frames = static_cast<int>(headless.framesRun());
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  std::printf("glosshop: ran %d frames headless in %.1f ms (data folder %s)\n", frames, ms,
              dataDir.c_str());

  if (stderrSink) engine::Log::RemoveSink(stderrSink);
  if (fileSink) engine::Log::RemoveSink(fileSink);
  return 0;
}

}  // namespace app
