/*
 * Times publishing one event through MiniBus to three bound handlers and reports the heap
 * allocations per publish. The engine and game systems are registered first, then each handler
 * subscribes, then the timed loop publishes.
 */
#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"
#include "engine/systems/EngineSystems.h"
#include "game/core/GameSystems.h"
#include "game/core/MiniBus.h"
#include "game/model/GameElementType.h"
#include "support/Allocations.h"

namespace {

using game::EventPayload;
using game::GameEvent;
using game::MiniBus;

struct Hud {
  float progress = 0;
  int reads = 0;
  void OnProgress(const EventPayload& payload) {
    progress += payload.Get<float>("progress");
    // The comparison adds 1 or 0, so only payloads whose type is PLAYER are counted.
    reads += payload.Get<game::GameElementType>("type") == game::GameElementType::PLAYER;
  }
};

// What the progress setter does every frame of movement: build a two-key payload and deliver
// it to three subscribers. Must not allocate.
void BM_PublishTwoKeyPayloadToThreeHandlers(benchmark::State& state) {
  engine::Engine engine;
  engine::RegisterEngineSystems(engine);
  game::RegisterGameSystems(engine);
  Hud handlers[3];
  for (Hud& hud : handlers) {
    MiniBus::SubscribeToEvent(GameEvent::UPDATE_PROGRESS,
                              MiniBus::Handler::Bind<&Hud::OnProgress>(&hud));
  }
  float progress = 0;
  // Opened after the subscriptions, so what they allocate stays out of the per-iteration figure.
  bench::AllocationScope allocations(state);
  for (auto _ : state) {
    progress += 0.01f;
    MiniBus::PublishGameEvent(
        GameEvent::UPDATE_PROGRESS,
        EventPayload{{"progress", progress}, {"type", game::GameElementType::PLAYER}});
  }
  // Using one handler's sum keeps the compiler from discarding the work behind it.
  benchmark::DoNotOptimize(handlers[2].progress);
}
BENCHMARK(BM_PublishTwoKeyPayloadToThreeHandlers);

}  // namespace
