#include "engine/app/Engine.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <new>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SmallVector.h"
#include "engine/core/TypeName.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

std::uint32_t SeedOf(const EngineOptions& options) {
  return options.seed ? *options.seed
                      : static_cast<std::uint32_t>(
                            std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      app_{.info = options_.app, .dataPath = options_.dataPath},
      random_(SeedOf(options_)) {
  GH_ASSERT(current_ == nullptr, "only one Engine may exist at a time");
  current_ = this;
  prefs_ = std::make_unique<PrefsStore>(std::move(options_.prefsBackend));
  scene_ = std::make_unique<Scene>();
  scene_->SetDestroyHook([this](GameObject& object) {
    ForEachSystem(FrameStep::ObjectDestroyed, "ObjectDestroyed",
                  [&](EngineSystem& s) { s.ObjectDestroyed(object); });
  });
}

Engine::~Engine() {
  Shutdown();
  // Systems outlive the scene: components talk to them up to their OnDestroy.
  scene_.reset();
  for (auto& turns : turns_) turns.clear();
  systemIndex_.clear();
  while (!systems_.empty()) systems_.pop_back();
  Resources::Clear();
  prefs_.reset();
  current_ = nullptr;
}

Engine& Engine::Current() {
  GH_ASSERT(current_ != nullptr, "no Engine exists");
  return *current_;
}

const char* Engine::MissingSystem(const std::type_info& type) {
  // Kept until the assertion has printed it; the process ends right after.
  static std::string message;
  message = "Engine::Get: no " + TypeNameOf(type) +
            " is registered (engine::RegisterEngineSystems and app::RegisterSystems list them)";
  return message.c_str();
}

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system,
                       SystemSlot slot) {
  EngineSystem* raw = system.get();
  systems_.push_back(std::move(system));
  systemIndex_[type] = raw;
  for (int step = 0; step < static_cast<int>(FrameStep::Count); ++step) {
    const int rank = system_order::Rank(static_cast<FrameStep>(step), slot);
    if (rank < 0) continue;
    std::vector<Turn>& turns = turns_[step];
    // After every system of the same or an earlier slot: equal slots keep creation order.
    auto at = std::upper_bound(turns.begin(), turns.end(), rank,
                               [](int r, const Turn& turn) { return r < turn.rank; });
    turns.insert(at, Turn{raw, rank});
  }
}

template <typename F>
void Engine::ForEachSystem(FrameStep step, const char* name, F&& call) {
  // A system registered during the step takes its turn from the next frame on.
  SmallVector<EngineSystem*, 16> snapshot;
  for (const Turn& turn : turns_[static_cast<int>(step)]) snapshot.push_back(turn.system);
  for (EngineSystem* system : snapshot) {
    try {
      call(*system);
    } catch (const std::bad_alloc&) {
      throw;  // not the system's error: the run cannot go on without memory
    } catch (const std::exception& e) {
      Log::Error("Exception in " + TypeNameOf(typeid(*system)) + "::" + name + ": " + e.what());
    }
  }
}

void Engine::PostPause(bool paused) { pauses_.push_back(paused); }

void Engine::PostPointer(const PointerEvent& event) { pointers_.push_back(event); }

void Engine::Frame(float dt) {
  if (shutDown_) return;
  const std::uint64_t frame = Time::frameCount() + 1;

  // 1. The clock first, so that input handlers read this frame's deltaTime: the one that the
  //    movement then integrates with (a slide divided by one frame's time and moved by
  //    another's would double or halve the steering on every uneven frame).
  summedRealtime_ += std::max(dt, 0.0f);
  Time::Advance(dt, options_.realClock ? options_.realClock() : summedRealtime_);
  Step(1);

  // 2. Pause notices reach the components first; going to the background then writes the
  //    preferences out, so whatever the components stored is on disk. Then pointers, fingers
  //    and the back key.
  if (!pauses_.empty()) {
    std::vector<bool> pauses;
    pauses.swap(pauses_);
    for (const bool paused : pauses) {
      Application::SetPaused(paused);
      scene_->BroadcastApplicationPause(paused);
      if (paused) prefs_->Save();
    }
  }
  ForEachSystem(FrameStep::PlatformEvents, "PlatformEvents",
                [](EngineSystem& s) { s.PlatformEvents(); });
  pointers_.clear();
  backPresses_ = 0;
  Step(2);

  // 3. The devices by the frame's real time, then the rigid bodies by its game time.
  ForEachSystem(FrameStep::Devices, "DeviceStep", [](EngineSystem& s) { s.DeviceStep(); });
  const float gameDt = Time::deltaTime();
  ForEachSystem(FrameStep::FixedStep, "FixedStep",
                [gameDt](EngineSystem& s) { s.FixedStep(gameDt); });
  Step(3);

  // 4.
  scene_->RunStarts();
  scene_->RunUpdates(frame);
  Step(4);

  // 5.
  scene_->routines().ResumeTimed(Time::timeAsDouble(), frame);
  Step(5);

  // 6.
  ForEachSystem(FrameStep::AnimationStep, "AnimationStep",
                [](EngineSystem& s) { s.AnimationStep(); });
  Step(6);

  // 7.
  scene_->RunLateUpdates(frame);
  ForEachSystem(FrameStep::LateStep, "LateStep", [](EngineSystem& s) { s.LateStep(); });
  Step(7);

  // 8.
  if (renderHook_ && (!drawGate_ || drawGate_())) {
    try {
      renderHook_();
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception& e) {
      Log::Error(std::string("Exception while rendering: ") + e.what());
    }
  }
  Step(8);

  // 9.
  scene_->routines().ResumeEndOfFrame();
  Step(9);

  // 10.
  scene_->SweepDestroyed();
  Step(10);
}

void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  scene_->DestroyAll();
  prefs_->Save();
}

}  // namespace engine
