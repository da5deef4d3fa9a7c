// What a frame of the game in its window costs: the engine's frame, drawing and the buffer
// swap (DesktopPlatform::Step), 540x960 pixels, the scripted player playing seed 7, on
// whatever draws GL here; the frames follow each other without the wait that paces them in
// the game. Under Mesa's llvmpipe (`xvfb-run -a -s "-screen 0 1280x1024x24"`) the targets
// are a median of at most 4.5 ms and a 99th percentile of at most 10 ms; the label names a
// target missed. Measured three ways: straight into the window with hard edges
// (`samples:0/smoothed:0`); straight into the window with the edges smoothed by a filter on
// the way (`samples:0/smoothed:1`, as the desktop draws on a software rasteriser); with four
// samples a pixel off-screen (`samples:4`, as it draws where a GPU does). Together they show
// what smooth edges cost on the driver at hand.
// Without a display it reports an error and measures nothing.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "engine/app/Engine.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/gl/FrameTimeStats.h"
#include "platform/gl/GlRenderer.h"
#include "support/ScriptedGame.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::uint32_t kSeed = 7;
constexpr int kSettleFrames = 60;  // the first level built, the cameras settled
constexpr double kMedianTargetMs = 4.5;
constexpr double kP99TargetMs = 10.0;

void BM_WindowFrame(benchmark::State& state) {
  const fs::path dataDir =
      fs::temp_directory_path() / ("glosshop-framebench-" + std::to_string(::getpid()));
  fs::remove_all(dataDir);
  fs::create_directories(dataDir);

  std::vector<double> frameMs;
  int samples = 0;
  {
    engine::EngineOptions options;
    options.dataPath = dataDir.string();
    options.seed = kSeed;
    engine::Engine engine(std::move(options));
    bench::SetUpGame(engine, kSeed, /*headless=*/false);
    engine.Register<autoplay::Autoplayer>().Configure({.aimOffset = 0.0f, .levels = 3});

    platform::DesktopOptions window;
    window.hidden = true;
    window.vsync = false;
    window.audio = false;
    window.haptics = false;
    window.multisamples = static_cast<int>(state.range(0));
    window.smoothEdges = state.range(1) != 0;
    platform::DesktopPlatform::OpenResult opened = platform::DesktopPlatform::Open(engine, window);
    if (!opened.platform) {
      state.SkipWithError(("no window: " + opened.error).c_str());
      fs::remove_all(dataDir);
      return;
    }
    platform::DesktopPlatform& desktop = *opened.platform;
    for (int i = 0; i < kSettleFrames; ++i) desktop.Step(kFrame);
    samples = desktop.renderer().multisamples();  // what the driver gave
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      desktop.Step(kFrame);
      frameMs.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    }
  }
  fs::remove_all(dataDir);

  const platform::FrameTimeStats stats = platform::FrameTimeStats::FromMilliseconds(frameMs);
  state.counters["samples"] = samples;
  state.counters["median_ms"] = stats.medianMs;
  state.counters["p90_ms"] = stats.p90Ms;
  state.counters["p99_ms"] = stats.p99Ms;
  std::string missed;
  if (stats.medianMs > kMedianTargetMs) missed += " median over 4.5 ms;";
  if (stats.p99Ms > kP99TargetMs) missed += " P99 over 10 ms;";
  state.SetLabel(missed.empty() ? "targets met" : "missed:" + missed);
}

// A fixed count: every run opens a window and plays from the start, so the frames measured
// are the same ones each time.
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"samples", "smoothed"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({4, 0})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
