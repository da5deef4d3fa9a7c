#include "game/core/MonoService.h"

#include "engine/core/SmallVector.h"
#include "engine/core/UniqueList.h"
#include "engine/time/Routine.h"
#include "game/core/Mono.h"

namespace game {

namespace {

// Listener lists are short; a pass over up to this many stays off the heap.
constexpr std::size_t kInlineListeners = 32;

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

void MonoService::AddUpdateListener(UpdateListener listener) {
  engine::AddUnique(updateListeners_, listener);
}

void MonoService::AddPauseListener(PauseListener listener) {
  engine::AddUnique(pauseListeners_, listener);
}

void MonoService::RemoveUpdateListener(UpdateListener listener) {
  engine::RemoveFirst(updateListeners_, listener);
}

void MonoService::RemovePauseListener(PauseListener listener) {
  engine::RemoveFirst(pauseListeners_, listener);
}

void MonoService::DelayedCall(float seconds, std::function<void()> action) {
  StartRoutine(DelayedRoutine(seconds, std::move(action)));
}

void MonoService::DelayedCallByFrame(float frames, std::function<void()> action) {
  // The routine runs at once up to its first wait, so 0 frames calls the action right here.
  StartRoutine(FrameCountingRoutine(frames, std::move(action)));
}

void MonoService::Update() {
  if (updateListeners_.empty()) return;
  const engine::SmallVector<UpdateListener, kInlineListeners> pass(updateListeners_);
  for (const UpdateListener& listener : pass) listener();
}

void MonoService::OnApplicationPause(bool paused) {
  if (pauseListeners_.empty()) return;
  const engine::SmallVector<PauseListener, kInlineListeners> pass(pauseListeners_);
  for (const PauseListener& listener : pass) listener(paused);
}

void MonoService::OnDestroy() {
  if (owner_ != nullptr) owner_->MonoServiceDestroyed(*this);
  owner_ = nullptr;
}

}  // namespace game
