/*
 * Times whole engine frames over a fixed two-level tree of components that each turn their own
 * transform, with the tree built and run once before measurement starts.
 */
#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "support/Allocations.h"

namespace {

struct Spinner : engine::Component {
  void Update() override { transform().Rotate(engine::Vec3{0, 1, 0}); }
};

// One engine frame over a scene of 50 roots with 10 children each, every object updated.
void BM_FrameOver500Objects(benchmark::State& state) {
  engine::Engine engine;
  for (int r = 0; r < 50; ++r) {
    engine::GameObject* root = engine::GameObject::Create("root");
    root->AddComponent<Spinner>();
    // With its root each group has 11 spinners, so 50 groups make 550 updates a frame.
    for (int c = 0; c < 10; ++c) {
      engine::GameObject::Create("child", &root->transform())->AddComponent<Spinner>();
    }
  }
  // Runs before the allocation scope opens, so first-frame allocations stay uncounted.
  engine.Frame(1 / 60.0f);
  bench::AllocationScope allocations(state);
  for (auto _ : state) engine.Frame(1 / 60.0f);
}
BENCHMARK(BM_FrameOver500Objects);

}  // namespace
