#pragma once

#include <cstdint>
#include <functional>

#include "engine/haptics/HapticPatternPlayer.h"

namespace platform {

// Plays haptic patterns on a rumble motor that holds one strength for a given time, the way
// a game controller's does. Once a frame it steps the pattern in real time and tells the
// motor only what changed: a new strength at once, the same strength again before the last
// command runs out, and 0 once when the pattern ends.
class RumbleDriver {
 public:
  // Sets the motor to `intensity` (0..1) for `holdMs` milliseconds (0 stops it).
  using Motor = std::function<void(float intensity, std::uint32_t holdMs)>;

  static constexpr std::uint32_t kHoldMs = 150;
  static constexpr float kRenewAfterMs = 100;  // well before the hold runs out

  explicit RumbleDriver(Motor motor) : motor_(std::move(motor)) {}

  // Starts `pattern` from its first pulse, cutting short the one playing; felt from the next
  // Update on.
  void Play(const engine::HapticPattern& pattern) { player_.Start(pattern); }
  void Update(float realSeconds);
  // Ends the pattern; the motor is told 0 at the next Update.
  void Stop() { player_.Stop(); }

  float intensity() const { return current_; }

 private:
  Motor motor_;
  engine::HapticPatternPlayer player_;
  float current_ = 0;  // what the motor was last told
  float sinceCommandMs_ = 0;
};

}  // namespace platform
