#include <benchmark/benchmark.h>

#include <array>

#include "engine/app/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/systems/EngineSystems.h"
#include "support/Allocations.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// A course like the game's: 40 boards (some turned) on 40 platform blocks along z, with 20
// round props beside it. 100 colliders in all.
void BuildCourse() {
  const int board = engine::LayerMask::NameToLayer("Paintboard");
  const int block = engine::LayerMask::NameToLayer("PlatformBlock");
  for (int i = 0; i < 40; ++i) {
    const float z = 5.0f * static_cast<float>(i);
    GameObject* b = GameObject::Create("board");
    b->SetLayer(board);
    b->transform().SetPosition({0, 0, z});
    b->transform().SetEulerAngles({0, static_cast<float>(i % 5) * 5.0f, 0});
    b->AddComponent<engine::BoxCollider>()->SetSize({1, 0.2f, 4});
    GameObject* p = GameObject::Create("block");
    p->SetLayer(block);
    p->transform().SetPosition({0, -0.6f, z});
    p->AddComponent<engine::BoxCollider>()->SetSize({3, 1, 5});
  }
  for (int i = 0; i < 10; ++i) {
    const float z = 20.0f * static_cast<float>(i);
    GameObject* s = GameObject::Create("ball");
    s->transform().SetPosition({4, 0, z});
    s->AddComponent<engine::SphereCollider>();
    GameObject* c = GameObject::Create("post");
    c->transform().SetPosition({-4, 0, z});
    c->AddComponent<engine::CapsuleCollider>();
  }
}

// The brush's contact ray: from 1 above the brush straight down, 100 long, against boards and
// blocks, at points spread over the course.
void BM_RaycastDownAmong100Colliders(benchmark::State& state) {
  engine::Engine engine;
  engine::RegisterEngineSystems(engine);
  BuildCourse();
  engine.Frame(1 / 60.0f);
  std::array<Vec3, 64> origins;
  for (std::size_t i = 0; i < origins.size(); ++i) {
    origins[i] = {0.3f, 1.2f, 3.1f * static_cast<float>(i)};
  }
  const int mask = engine::LayerMask::GetMask("Paintboard", "PlatformBlock");
  std::size_t next = 0;
  int hits = 0;
  {
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
      engine::RaycastHit hit;
      hits += engine::Physics::Raycast(origins[next], {0, -1, 0}, 100, mask, hit) ? 1 : 0;
      benchmark::DoNotOptimize(hit);
      next = (next + 1) % origins.size();
    }
  }
  state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastDownAmong100Colliders);

// The slowest kind of cast: one along the whole course above it that meets nothing, so every
// collider is looked at.
void BM_RaycastMissAmong100Colliders(benchmark::State& state) {
  engine::Engine engine;
  engine::RegisterEngineSystems(engine);
  BuildCourse();
  engine.Frame(1 / 60.0f);
  bench::AllocationScope allocations(state);
  for (auto _ : state) {
    engine::RaycastHit hit;
    benchmark::DoNotOptimize(engine::Physics::Raycast({0, 5, -10}, {0, 0, 1}, 1000,
                                                      engine::LayerMask::kEverything, hit));
  }
}
BENCHMARK(BM_RaycastMissAmong100Colliders);

// One fixed step of a ragdoll brush (three colliders) tumbling along the course; it is thrown
// again from the start as soon as it has fallen off.
void BM_FixedStepOfATumblingBrush(benchmark::State& state) {
  engine::Engine engine;
  engine::RegisterEngineSystems(engine);
  BuildCourse();
  GameObject* brush = GameObject::Create("brush");
  GameObject* handle = GameObject::Create("handle", &brush->transform());
  handle->transform().SetLocalPosition({0, 0.5f, 0});
  auto* capsule = handle->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.15f);
  capsule->SetHeight(1.2f);
  GameObject* tip = GameObject::Create("tip", &brush->transform());
  tip->transform().SetLocalPosition({0, -0.2f, 0});
  tip->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.4f, 0.3f});
  brush->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
  auto* body = brush->AddComponent<engine::Rigidbody>();
  auto& world = engine.Get<engine::PhysicsWorld>();
  auto launch = [&] {
    brush->transform().SetPosition({0, 1.5f, 0});
    brush->transform().SetRotation(engine::Quat(1, 0, 0, 0));
    body->SetVelocity({0, 0, 8});
    body->SetAngularVelocity({0, 0, 0});
  };
  launch();
  for (int i = 0; i < 100; ++i) world.Simulate(0.02f);  // first contacts: scratch lists grow
  launch();
  int contacts = 0;
  {
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
      world.Simulate(0.02f);
      contacts += body->contactCount();
      if (brush->transform().position().y < -1) launch();
    }
  }
  // Set after the allocation count: adding a counter allocates.
  state.counters["contacts/step"] =
      static_cast<double>(contacts) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FixedStepOfATumblingBrush);

}  // namespace
