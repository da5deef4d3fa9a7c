#pragma once

#include <functional>
#include <utility>

#include "engine/core/Expiry.h"
#include "game/core/IMono.h"

namespace game {

class MonoService;

// The frame driver service: plain objects (services, the level pipeline) register their
// per-frame and pause listeners here and schedule delayed calls. Everything forwards to the
// MonoService component that OnInit creates. Once that component has gone (the engine is
// shutting down) additions and delayed calls are dropped and removals do nothing.
class Mono final : public IMono {
 public:
  Mono() = default;
  ~Mono() override;
  Mono(const Mono&) = delete;
  Mono& operator=(const Mono&) = delete;

  // Creates the "MonoService" object, which survives scene loads.
  void OnInit() override;
  void OnDestroy() override {}

  void AddPauseListener(PauseListener listener) override;
  void AddUpdateListener(UpdateListener listener) override;
  void RemoveUpdateListener(UpdateListener listener) override;
  void RemovePauseListener(PauseListener listener);

  // After `seconds` of game time, unless `guard` has expired by then; see
  // MonoService::DelayedCall. Without a guard the call belongs to nothing and always runs.
  void DelayedCall(float seconds, engine::Expiry guard, std::function<void()> action);
  void DelayedCall(float seconds, std::function<void()> action) {
    DelayedCall(seconds, engine::Expiry{}, std::move(action));
  }
  // At the end of the `frames`-th frame; see MonoService::DelayedCallByFrame.
  void DelayedCallByFrame(float frames, engine::Expiry guard, std::function<void()> action);
  void DelayedCallByFrame(float frames, std::function<void()> action) {
    DelayedCallByFrame(frames, engine::Expiry{}, std::move(action));
  }

  // The component, or nullptr before OnInit and after it has been destroyed.
  MonoService* monoService() const { return monoService_; }

 private:
  friend class MonoService;
  void MonoServiceDestroyed(MonoService& service);
  MonoService* Host(const char* what) const;

  MonoService* monoService_ = nullptr;
};

}  // namespace game
