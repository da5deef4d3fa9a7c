/*
 * Plays a private copy of a pattern by elapsed time, rescanning the pulses on each step.
 */
#include "engine/haptics/HapticPatternPlayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void HapticPatternPlayer::Start(const HapticPattern& pattern) {
  pulses_.assign(pattern.pulses.begin(), pattern.pulses.end());
  elapsedMs_ = 0;
  playing_ = !pulses_.empty();
}

void HapticPatternPlayer::Stop() {
  pulses_.clear();
  elapsedMs_ = 0;
  playing_ = false;
}

float HapticPatternPlayer::Advance(float seconds) {
  if (!playing_) return 0;
  const float stepMs = std::isfinite(seconds) ? std::max(seconds, 0.0f) * 1000.0f : 0.0f;
  const float from = elapsedMs_;
  const float to = elapsedMs_ + stepMs;
  // Pulses overlapping [from, to); a zero-length step still feels the pulse it sits in.
  float strongest = 0;
  float start = 0;
  for (const HapticPulse& p : pulses_) {
    const float end = start + std::max(p.durationMs, 0.0f);
    // With Success (15 ms tap, 70 ms pause, 25 ms tap), a step from 80 to 96 ms touches the pause
    // and the second tap, which starts at 85, and returns 1.0.
    if (end > from && (start < to || start <= from)) strongest = std::max(strongest, p.intensity);
    start = end;
  }
  elapsedMs_ = to;
  // After the loop, start holds the pattern's total length.
  if (elapsedMs_ >= start) playing_ = false;
  return std::clamp(strongest, 0.0f, 1.0f);
}

}  // namespace engine
