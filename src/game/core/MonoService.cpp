#include "game/core/MonoService.h"

#include "engine/time/Routine.h"
#include "game/core/Mono.h"

namespace game {

namespace {

engine::Routine DelayedRoutine(float seconds, std::function<void()> action) {
  co_await engine::WaitForSeconds{seconds};
  action();
}

// Counts ends of frames; the comparison is made in floating point, so 2.5 frames means three.
engine::Routine FrameCountingRoutine(float frames, std::function<void()> action) {
  int i = 0;
  while (static_cast<float>(i) < frames) {
    co_await engine::WaitForEndOfFrame{};
    ++i;
  }
  action();
}

}  // namespace

void MonoService::AddUpdateListener(UpdateListener listener) { updateListeners_.Add(listener); }

void MonoService::AddPauseListener(PauseListener listener) { pauseListeners_.Add(listener); }

void MonoService::RemoveUpdateListener(UpdateListener listener) {
  updateListeners_.Remove(listener);
}

void MonoService::RemovePauseListener(PauseListener listener) { pauseListeners_.Remove(listener); }

// The routine carries the guard: one whose guard has expired is dropped when it comes due.
void MonoService::DelayedCall(float seconds, engine::Expiry guard, std::function<void()> action) {
  StartRoutine(DelayedRoutine(seconds, std::move(action)), guard);
}

void MonoService::DelayedCallByFrame(float frames, engine::Expiry guard,
                                     std::function<void()> action) {
  // The routine runs at once up to its first wait, so 0 frames calls the action right here.
  StartRoutine(FrameCountingRoutine(frames, std::move(action)), guard);
}

void MonoService::Update() { updateListeners_.Invoke(); }

void MonoService::OnApplicationPause(bool paused) { pauseListeners_.Invoke(paused); }

void MonoService::OnDestroy() {
  if (owner_ != nullptr) owner_->MonoServiceDestroyed(*this);
  owner_ = nullptr;
}

}  // namespace game
