/*
 * Times the update of ten listeners in two ways: by calling the host's Update directly, and as
 * part of a whole engine frame. Both benchmarks build the same fixture before their allocation
 * count starts.
 */
#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"
#include "engine/systems/EngineSystems.h"
#include "game/core/GameServices.h"
#include "game/core/GameSystems.h"
#include "game/core/Mono.h"
#include "game/core/MonoService.h"
#include "game/core/ServiceLocator.h"
#include "support/Allocations.h"

namespace {

struct Ticker {
  int ticks = 0;
  void Tick() { ++ticks; }
};

struct Driver {
  engine::Engine engine;
  Ticker tickers[10];
  game::MonoService* host = nullptr;

  Driver() {
    engine::RegisterEngineSystems(engine);
    game::RegisterGameSystems(engine);
    game::GameServices::Initialize();
    auto& mono = game::ServiceLocator::GetService<game::Mono>();
    // Each listener is bound to the address of a ticker inside this object, so a Driver must stay
    // where it was built.
    for (Ticker& t : tickers) {
      mono.AddUpdateListener(game::IMono::UpdateListener::Bind<&Ticker::Tick>(&t));
    }
    host = mono.monoService();
    // One frame runs ahead of the timing, so work done only in the first frame is not measured.
    engine.Frame(1 / 60.0f);
  }
};

// The frame driver's update pass over ten listeners. Must not allocate.
void BM_UpdatePassOverTenListeners(benchmark::State& state) {
  Driver driver;
  bench::AllocationScope allocations(state);
  for (auto _ : state) driver.host->Update();
  benchmark::DoNotOptimize(driver.tickers[9].ticks);
}
BENCHMARK(BM_UpdatePassOverTenListeners);

// A whole engine frame with the game's services up and the same ten listeners.
void BM_FrameWithTenListeners(benchmark::State& state) {
  Driver driver;
  bench::AllocationScope allocations(state);
  for (auto _ : state) driver.engine.Frame(1 / 60.0f);
  benchmark::DoNotOptimize(driver.tickers[9].ticks);
}
BENCHMARK(BM_FrameWithTenListeners);

}  // namespace
