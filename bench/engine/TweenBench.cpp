#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/systems/EngineSystems.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "support/Allocations.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;
namespace tween = engine::tween;

constexpr int kTweens = 200;
constexpr float kFrame = 1 / 60.0f;

// Objects for the tweens to move: half of them roots, half children of a turned parent, so
// world-space writes go through a parent as they do for the brush's parts and the stars.
std::vector<Transform*> MakeTargets(int count) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetLocalEulerAngles({0, 30, 0});
  std::vector<Transform*> targets;
  for (int i = 0; i < count; ++i) {
    GameObject* object = GameObject::Create("target", i % 2 ? &parent->transform() : nullptr);
    targets.push_back(&object->transform());
  }
  return targets;
}

// One tween of kind `kind % 10` on `target`: every kind of the library, sequences included.
void StartTween(int kind, Transform& target, float duration, float* sink, Vec3* vectorSink) {
  GameObject* owner = target.gameObject();
  switch (kind % 10) {
    case 0:
      tween::Value(owner, 0.0f, 100.0f, duration, [sink](float v) { *sink = v; });
      break;
    case 1:
      tween::Value(owner, Vec3{0, 0, 0}, Vec3{1, 2, 3}, duration, [vectorSink](const Vec3& v) {
        *vectorSink = v;
      })->SetEase(Ease::OutBack);
      break;
    case 2:
      tween::Move(target, {5, 1, 20}, duration)->SetEase(Ease::InOutCubic);
      break;
    case 3:
      tween::LocalMoveY(target, 3, duration)->SetEase(Ease::OutCirc);
      break;
    case 4:
      tween::Scale(target, {2, 2, 2}, duration)->SetEase(Ease::OutBack);
      break;
    case 5:
      tween::Rotate(target, {0, 90, 0}, duration)->SetEase(Ease::Linear);
      break;
    case 6:
      tween::LocalRotate(target, {-90, 0, 45}, duration)->SetEase(Ease::InOutSine);
      break;
    case 7:
      tween::LocalAxisRotate(target, {0, 1, 0}, 720, duration)->SetEase(Ease::InOutCubic);
      break;
    case 8:
      // The star's flight: a rise, a shrink and a settle that overlap.
      tween::NewSequence(owner)
          ->Insert(0, tween::LocalMoveY(target, 1.5f, duration * 0.6f))
          ->Insert(duration * 0.6f, tween::Scale(target, {0.5f, 0.5f, 0.5f}, duration * 0.4f))
          ->Insert(
              duration * 0.4f,
              tween::LocalMove(target, {0.3f, 0.1f, 0}, duration * 0.6f)->SetEase(Ease::InCubic));
      break;
    default:
      tween::Value(
          owner, [sink] { return *sink; }, 0.0f, duration, [sink](float v) { *sink = v; })
          ->SetRealTime()
          ->SetEase(Ease::InOutExpo);
      break;
  }
}

// The timed loop: the clock moves one frame on, then one animation step, with allocations
// counted. `realtime` is the platform clock at the start.
void TimeAnimationSteps(benchmark::State& state, engine::TweenSystem& system, double realtime) {
  bench::AllocationScope allocations(state);
  for (auto _ : state) {
    realtime += kFrame;
    engine::Time::Advance(kFrame, realtime);
    system.AnimationStep();
  }
}

// One animation step (the clock moves one frame on) with 200 tweens of every kind running.
void BM_AnimationStep200Tweens(benchmark::State& state) {
  engine::Engine engine;
  engine::RegisterEngineSystems(engine);
  float sink = 0;
  Vec3 vectorSink{0, 0, 0};
  std::vector<Transform*> targets = MakeTargets(kTweens);
  for (int i = 0; i < kTweens; ++i) StartTween(i, *targets[i], 1e6f, &sink, &vectorSink);
  engine.Frame(kFrame);
  engine::TweenSystem& system = engine.Get<engine::TweenSystem>();
  TimeAnimationSteps(state, system, kFrame);
  benchmark::DoNotOptimize(sink);
  state.counters["tweens"] = system.activeCount();
}
BENCHMARK(BM_AnimationStep200Tweens);

// The same with short tweens that end and start again all the time (100 pairs of a tween of
// one kind and a value tween of the same length whose OnComplete starts the pair again): the
// pool, not the heap, supplies the new ones.
struct Restarter {
  int kind;
  Transform* target;
  float duration;
  float* sink;
  Vec3* vectorSink;
};

void Restart(Restarter* r) {
  StartTween(r->kind, *r->target, r->duration, r->sink, r->vectorSink);
  tween::Value(r->target->gameObject(), 0.0f, 1.0f, r->duration, [](float) {})->OnComplete([r] {
    Restart(r);
  });
}

void BM_AnimationStep200TweensRestarting(benchmark::State& state) {
  engine::Engine engine;
  engine::RegisterEngineSystems(engine);
  float sink = 0;
  Vec3 vectorSink{0, 0, 0};
  std::vector<Transform*> targets = MakeTargets(kTweens / 2);
  std::vector<Restarter> restarters;
  restarters.reserve(targets.size());
  for (int i = 0; i < kTweens / 2; ++i) {
    restarters.push_back(
        {i, targets[i], 0.1f + 0.004f * static_cast<float>(i), &sink, &vectorSink});
  }
  engine::TweenSystem& system = engine.Get<engine::TweenSystem>();
  // Room for every tween alive at once plus those that ended in the same frame.
  system.Reserve(2 * kTweens, kTweens / 10 * 2);
  for (Restarter& r : restarters) Restart(&r);
  // Every pair ends and starts again several times first (sequences get their step lists).
  for (int i = 0; i < 240; ++i) engine.Frame(kFrame);
  TimeAnimationSteps(state, system, engine::Time::State().realtime);
  benchmark::DoNotOptimize(sink);
  state.counters["tweens"] = system.activeCount();
  state.counters["pooled"] = system.pooledObjectCount();
}
BENCHMARK(BM_AnimationStep200TweensRestarting);

}  // namespace
