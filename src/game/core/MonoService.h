#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Expiry.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "game/core/IMono.h"

namespace game {

class Mono;

// The scene component behind the frame driver: it receives the engine's per-frame update and
// pause notice and hands them to the listeners of the game's plain objects, and it hosts the
// delayed calls. It lives on the "MonoService" object, which survives scene loads.
//
// A pass calls a copy of its list, in registration order: a listener added during the pass is
// first called in the next frame, one removed during the pass is still called in this one. An
// exception from a listener ends the pass (the engine logs it); the listeners after it wait for
// the next frame.
class MonoService final : public engine::Component {
 public:
  using UpdateListener = IMono::UpdateListener;
  using PauseListener = IMono::PauseListener;

  // Appends the listener unless an equal one is already registered.
  void AddUpdateListener(UpdateListener listener);
  void AddPauseListener(PauseListener listener);
  // Removes the equal listener; nothing if there is none.
  void RemoveUpdateListener(UpdateListener listener);
  void RemovePauseListener(PauseListener listener);

  // Calls `action` once after `seconds` of game time. It cannot be cancelled: when it comes
  // due it runs unless `guard` has expired by then, and then it does nothing.
  void DelayedCall(float seconds, engine::Expiry guard, std::function<void()> action);
  // The same for work that belongs to nothing: it runs even if whoever asked for it is gone.
  void DelayedCall(float seconds, std::function<void()> action) {
    DelayedCall(seconds, engine::Expiry{}, std::move(action));
  }
  // Calls `action` at the end of the `frames`-th frame, counting the current frame as the
  // first, unless `guard` has expired by then; with `frames` of 0 or less it is called (or not)
  // before this returns.
  void DelayedCallByFrame(float frames, engine::Expiry guard, std::function<void()> action);
  void DelayedCallByFrame(float frames, std::function<void()> action) {
    DelayedCallByFrame(frames, engine::Expiry{}, std::move(action));
  }

  const std::vector<UpdateListener>& updateListeners() const { return updateListeners_.handlers(); }
  const std::vector<PauseListener>& pauseListeners() const { return pauseListeners_.handlers(); }

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  friend class Mono;

  // Listener lists are short; a pass over up to 32 stays off the heap.
  template <typename Signature>
  using Listeners =
      engine::Signal<Signature, engine::SignalAdd::Once, engine::SignalRemoved::Called, 32>;
  Listeners<void(bool)> pauseListeners_;
  Listeners<void()> updateListeners_;
  Mono* owner_ = nullptr;  // told when this component goes away
};

}  // namespace game
