#pragma once

#include <vector>

#include "engine/haptics/HapticPattern.h"

namespace platform {

// A haptic pattern as the browser's vibration API takes it (navigator.vibrate): milliseconds
// of vibration and of pause, alternating, starting with a vibration.
//
// The browser runs the motor at one strength, so a pulse's strength is told by its length: a
// pulse vibrates kShortestMs (about the shortest a phone's motor is felt at all) plus
// kStrengthMs at full strength. Light and soft taps come out short, a medium one longer, a
// heavy one longest; success, warning and failure keep their taps and pauses.
//
// Pauses keep their length. Pauses at either end are dropped (nothing to wait for), pulses
// or pauses that follow one another are joined, and a pattern with nothing to feel gives an
// empty list (no call to make).
class VibrationPattern {
 public:
  static constexpr int kShortestMs = 10;
  static constexpr int kStrengthMs = 30;

  static std::vector<int> From(const engine::HapticPattern& pattern);
};

}  // namespace platform
