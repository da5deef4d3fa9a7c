#pragma once

#include <vector>

#include "engine/haptics/HapticPattern.h"

namespace engine {

// Steps through a pattern in real time for a device that can only hold one intensity at a
// time, such as a game controller's rumble motor updated once a frame.
class HapticPatternPlayer {
 public:
  // Starts `pattern` from its first pulse, replacing whatever was playing.
  void Start(const HapticPattern& pattern);
  void Stop();

  // Moves on by `seconds` and returns the strongest intensity of the pulses that this step
  // touched, so that a tap shorter than a frame is still felt for that frame. 0 once the
  // pattern has ended.
  float Advance(float seconds);

  bool isPlaying() const { return playing_; }
  // Milliseconds since Start.
  float elapsedMs() const { return elapsedMs_; }

 private:
  std::vector<HapticPulse> pulses_;
  float elapsedMs_ = 0;
  bool playing_ = false;
};

}  // namespace engine
