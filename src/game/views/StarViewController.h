#pragma once

#include <functional>
#include <utility>

#include "engine/core/Expiry.h"
#include "game/views/ViewController.h"

namespace game {

class BetterRotationScript;

// A star earned on a perfect nail. Shown spinning at 540 degrees per second; FlyToCap takes it
// into its slot in the ring around the brush's cap.
class StarViewController : public ViewController {
 public:
  void Show() override;
  // The base reset; a flight still under way stops without calling its onComplete.
  void Reset() override;
  // The flight into slot `count` (0 upward): grow to 2 over 0.5 s; rise 1.5 (0-0.5 s), shrink
  // to 0.5 and stop spinning (0.5-0.83 s), settle into the ring (0.33-0.83 s), then
  // `onComplete`, unless `guard` has expired by then (the flight itself goes on).
  void FlyToCap(int count, engine::Expiry guard, std::function<void()> onComplete);
  void FlyToCap(int count, std::function<void()> onComplete) {
    FlyToCap(count, engine::Expiry{}, std::move(onComplete));
  }

  BetterRotationScript* brs = nullptr;  // set by the scene template
};

}  // namespace game
