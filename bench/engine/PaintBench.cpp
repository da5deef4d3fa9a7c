#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintSphere.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/scene/GameObject.h"
#include "engine/systems/EngineSystems.h"
#include "support/Allocations.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr engine::Quat kFacingDown{1, 0, 0, 0};

// A nail as a board carries it: the rounded plate with a 100 x 100 paint layer and its
// counter, slightly turned and scaled like a placed board.
engine::PaintableTexture* MakeNail(const std::shared_ptr<engine::Mesh>& mesh, const Vec3& at) {
  GameObject* nail = GameObject::Create("Nail");
  nail->transform().SetPosition(at);
  nail->transform().SetEulerAngles({0, 12, 0});
  nail->transform().SetLocalScale({0.6f, 1, 0.5f});
  nail->AddComponent<engine::MeshRenderer>(mesh, engine::Material::Make({.name = "Nail"}));
  auto* texture = nail->AddComponent<engine::PaintableTexture>(
      engine::PaintableTexture::Options{.width = 100, .height = 100});
  nail->AddComponent<engine::ChangeCounter>();
  return texture;
}

// The single-finger brush has a radius of 0.4; the argument of a benchmark is the radius in
// hundredths.
engine::PaintSphere* MakeBrush(const benchmark::State& state) {
  return GameObject::Create("Brush")->AddComponent<engine::PaintSphere>(
      static_cast<float>(state.range(0)) / 100.0f, engine::Color{0.9f, 0.1f, 0.4f, 1});
}

// The brush gliding along a fresh nail: every hit paints new texels. The nail is cleared
// (outside the timing) every 16 hits, once the sweep has crossed it.
void BM_HitPaintsAFreshNail(benchmark::State& state) {
  engine::Engine engine;
  engine::RegisterEngineSystems(engine);
  engine::PaintableTexture* nail = MakeNail(engine::Meshes::Nail(), {0, 0, 0});
  engine::PaintSphere* brush = MakeBrush(state);
  engine.Frame(1 / 60.0f);
  int step = 0;
  bench::AllocationScope allocations(state);
  for (auto _ : state) {
    const float z = -0.4f + 0.05f * static_cast<float>(step);
    brush->HandleHitPoint(false, 0, 1, 0, {0.03f, 0.12f, z}, kFacingDown);
    benchmark::DoNotOptimize(brush->lastNewlyPainted());
    if (++step == 16) {
      step = 0;
      state.PauseTiming();
      nail->Clear();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_HitPaintsAFreshNail)->Arg(40)->Arg(15);

// The brush resting on paint that is already there: every point in reach is tested, none
// changes.
void BM_HitOnPaintedNail(benchmark::State& state) {
  engine::Engine engine;
  engine::RegisterEngineSystems(engine);
  MakeNail(engine::Meshes::Nail(), {0, 0, 0});
  engine::PaintSphere* brush = MakeBrush(state);
  engine.Frame(1 / 60.0f);
  const Vec3 at{0.0f, 0.12f, 0.0f};
  brush->HandleHitPoint(false, 0, 1, 0, at, kFacingDown);
  bench::AllocationScope allocations(state);
  for (auto _ : state) {
    brush->HandleHitPoint(false, 0, 1, 0, at, kFacingDown);
    benchmark::DoNotOptimize(brush->lastNewlyPainted());
  }
}
BENCHMARK(BM_HitOnPaintedNail)->Arg(40)->Arg(15);

// One hit on a course of 18 boards' nails and 40 paintable platform blocks: the broad phase
// over every paintable texture, then the one nail under the brush.
void BM_HitOnACourse(benchmark::State& state) {
  engine::Engine engine;
  engine::RegisterEngineSystems(engine);
  const auto nailMesh = engine::Meshes::Nail();
  const auto blockMesh = engine::Meshes::Box({.size = {4, 1, 4}});
  for (int i = 0; i < 18; ++i) MakeNail(nailMesh, {0, 0, 6.0f * static_cast<float>(i)});
  for (int i = 0; i < 40; ++i) {
    GameObject* block = GameObject::Create("PlatformBlock");
    block->transform().SetPosition({0, -1.5f, 4.0f * static_cast<float>(i)});
    block->AddComponent<engine::MeshRenderer>(blockMesh);
    block->AddComponent<engine::PaintableTexture>(
        engine::PaintableTexture::Options{.width = 128, .height = 128});
  }
  engine::PaintSphere* brush = MakeBrush(state);
  engine.Frame(1 / 60.0f);
  const Vec3 at{0.0f, 0.12f, 6.0f * 9};
  brush->HandleHitPoint(false, 0, 1, 0, at, kFacingDown);
  bench::AllocationScope allocations(state);
  for (auto _ : state) {
    brush->HandleHitPoint(false, 0, 1, 0, at, kFacingDown);
    benchmark::DoNotOptimize(brush->lastNewlyPainted());
  }
}
BENCHMARK(BM_HitOnACourse)->Arg(40);

}  // namespace
