#pragma once

#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/core/Signal.h"
#include "engine/input/TouchInput.h"

namespace engine {

// The platform's back key: Esc on a desktop, the back button of a phone. It is neither a
// pointer nor a pause notice; what it does is the game's to say. Each press posted by the
// platform (Engine::PostBack) reaches every listener once, in step 2 of the next frame, after
// touch input, in the order the listeners were added.
//
// Listeners are delegates; an equal one is added once. A pass runs over a copy of the list,
// and a listener removed during a pass is not called after its removal.
class BackKey : public EngineSystem {
 public:
  using Handler = Delegate<void()>;
  static constexpr SystemSlot kSlot = SystemSlot::BackKey;

  void PlatformEvents() override;

  // Return false when an equal delegate is already listening (Add) or none was (Remove).
  bool AddListener(Handler handler);
  bool RemoveListener(const Handler& handler);

  // A press for the start of the next frame, as a platform would post it (tests, scripts).
  static void InjectPress();

 private:
  Signal<void(), SignalAdd::Once, SignalRemoved::Skipped, 4> listeners_;
};

}  // namespace engine
