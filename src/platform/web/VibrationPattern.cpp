#include "platform/web/VibrationPattern.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::vector<int> VibrationPattern::From(const engine::HapticPattern& pattern) {
  // Even places are vibrations, odd ones pauses.
  std::vector<int> out;
  for (const engine::HapticPulse& pulse : pattern.pulses) {
    if (!(pulse.durationMs > 0)) continue;
    const bool felt = pulse.intensity > 0;
    int ms = 0;
    if (felt) {
      const float strength = std::min(pulse.intensity, 1.0f);
      ms = static_cast<int>(std::lround(kShortestMs + kStrengthMs * strength));
    } else {
      ms = static_cast<int>(std::lround(pulse.durationMs));
      if (ms <= 0) continue;
    }
    const bool endsFelt = out.size() % 2 == 1;
    if (out.empty() && !felt) continue;  // a pause before anything is felt
    if (felt == endsFelt) {
      out.back() += ms;
    } else {
      out.push_back(ms);
    }
  }
  if (out.size() % 2 == 0 && !out.empty()) out.pop_back();  // a pause at the end
  return out;
}

}  // namespace platform
