// --dump-prefs on stores of growing size: the time per entry stays flat (the complexity fit
// below says O(N)), where a JSON object that looks each key up would grow with N squared.

#include <benchmark/benchmark.h>

#include <string>

#include "app/PrefsDump.h"
#include "engine/prefs/Prefs.h"

namespace {

// A store as a long-played game, or another program, might leave it: a save game and many
// small entries of every kind.
engine::PrefsEntries Store(int entries) {
  engine::PrefsEntries store;
  store["save_game"] = std::string(R"({"Level":300001,"softCurrency":17300,"name":"Player"})");
  for (int i = 0; store.size() < static_cast<std::size_t>(entries); ++i) {
    const std::string key = "entry" + std::to_string(i);
    switch (i % 3) {
      case 0:
        store[key] = i;
        break;
      case 1:
        store[key] = static_cast<float>(i) * 0.5f;
        break;
      default:
        store[key] = "text " + std::to_string(i);
        break;
    }
  }
  return store;
}

void BM_PrefsToJson(benchmark::State& state) {
  const engine::PrefsEntries store = Store(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string json = app::PrefsToJson(store);
    bytes = json.size();
    benchmark::DoNotOptimize(json.data());
  }
  state.SetComplexityN(state.range(0));
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PrefsToJson)
    ->RangeMultiplier(3)
    ->Range(10000, 270000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
