#pragma once

#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/core/Delegate.h"
#include "engine/core/Signal.h"
#include "engine/input/Finger.h"
#include "engine/math/Math.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Button;

// Turns the platform's pointer events into fingers for gameplay. It takes its turn in step 2
// of the frame, after the UI event system, and sends to its listeners:
//
//   frame  platform events        listeners hear
//   -----  ---------------------  ------------------------------------------------------
//   1      down at A              FingerDown(A), FingerUpdate(A, delta 0)
//   2      move to B              FingerUpdate(B, delta B−A)
//   3      (nothing)              FingerUpdate(B, delta 0)        a resting finger
//   4      move to C, up at D     FingerUpdate(D, delta D−B), FingerUp(D, delta 0)
//   5      down at E, up at F     FingerDown(E), FingerUpdate(F, delta F−E), FingerUp(F, delta 0)
//
// FingerDown and FingerUp come in the order of the events; the updates of the fingers still
// down come after all the events of the frame, in the order the fingers went down. So every
// finger has an update in every frame it was down, the frame it went down included, and the
// deltas of its updates add up to its whole movement.
//
// Fingers that are not delivered at all (no notice of any kind):
//   - fingers that went down on the UI, while ignoreStartedOverGui() is on (the default);
//   - in single-finger mode (Application::multiTouchEnabled() off when the finger goes
//     down), every finger that goes down while another finger is down.
//
// Pointers count from the moment gameplay first listens: until the first handler is added,
// the platform's pointer events pass this system by (no fingers, fingers() empty), since a
// finger that went down then would reach that first listener as updates and an up of a
// touch whose down it never heard. From then on it reads every frame, whether or not anyone
// listens at the time: a finger held while one level's handlers make way for the next is
// still the same touch.
//
//   frame  platform events  handlers               fingers
//   -----  ---------------  ---------------------  ---------------------------------------
//   1      down at A        none ever added        none: the down passes by
//   2      move to B        the first one added    none: pointer 0 never went down here
//   3      up at B          listening              none
//   4      down at C        listening              FingerDown(C), FingerUpdate(C, delta 0)
//   5      (nothing)        all removed again      still down at C, no one hears it
//
// Listeners are delegates; an equal one is added once. A pass runs over a copy of the list,
// and a listener removed during a pass is not called after its removal. The Finger handed to
// a listener is valid for that call only.
class TouchInput : public EngineSystem {
 public:
  using Handler = Delegate<void(const Finger&)>;
  static constexpr SystemSlot kSlot = SystemSlot::Touch;

  // Makes sure the UI event system exists: it tells which pointers started over the UI.
  TouchInput();

  void PlatformEvents() override;

  // Return false when an equal delegate is already listening (Add) or none was (Remove).
  bool AddFingerDown(Handler handler) { return Add(down_, handler); }
  bool RemoveFingerDown(const Handler& handler) { return down_.Remove(handler); }
  bool AddFingerUpdate(Handler handler) { return Add(update_, handler); }
  bool RemoveFingerUpdate(const Handler& handler) { return update_.Remove(handler); }
  bool AddFingerUp(Handler handler) { return Add(up_, handler); }
  bool RemoveFingerUp(const Handler& handler) { return up_.Remove(handler); }

  bool ignoreStartedOverGui() const { return ignoreStartedOverGui_; }
  void SetIgnoreStartedOverGui(bool value) { ignoreStartedOverGui_ = value; }

  // Every finger down now that the device reports (single-finger mode drops the others),
  // delivered or not, in the order they went down. Valid until the next frame's events.
  const std::vector<Finger>& fingers() const { return fingers_; }

  // ---- Injection (tests, the scripted player) ----
  // Post pointer events for the start of the next frame, as a platform would.
  static void InjectDown(int pointerId, Vec2 screenPosition);
  static void InjectMove(int pointerId, Vec2 screenPosition);
  static void InjectUp(int pointerId, Vec2 screenPosition);
  // A down and an up at the same point within one frame.
  static void InjectTap(int pointerId, Vec2 screenPosition);
  // A tap at the screen centre of the button's rectangle. Returns false (and posts nothing)
  // when the button's object has no RectTransform. Whether it clicks is up to the event
  // system in the next frame: something above the button catches the tap.
  static bool ClickButton(const Button& button, int pointerId = 0);

 private:
  struct Entry {
    Finger finger;
    float startTime = 0;  // Time::realtimeSinceStartup() when it went down
    bool delivered = false;
  };

  // Empty delegates are refused; an equal one is added once.
  using Listeners = Signal<void(const Finger&), SignalAdd::Once, SignalRemoved::Skipped>;

  bool Add(Listeners& list, const Handler& handler);
  static void Send(const Listeners& list, const Finger& finger);

  void OnDown(int pointerId, Vec2 position, bool overUI);
  void OnUp(std::size_t entryIndex, Vec2 position);
  void Update(Entry& entry);

  Listeners down_;
  Listeners update_;
  Listeners up_;
  std::vector<Entry> entries_;  // in the order the fingers went down
  std::vector<Finger> fingers_;
  const EventSystem* ui_;  // tells which pointer events started over a UI control
  bool ignoreStartedOverGui_ = true;
  bool reading_ = false;  // since the first handler was added
};

}  // namespace engine
