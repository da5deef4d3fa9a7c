#pragma once

#include "engine/haptics/HapticsDevice.h"

namespace platform {

// Vibrations through the browser's navigator.vibrate (Android's browsers), each pattern
// turned into the lengths it takes by VibrationPattern. Where the page has no vibration
// (iOS Safari, most desktops) nothing is played and one log line says so at start. The
// browser plays a pattern by itself: a new one cuts short the one playing, and Stop (the
// player's switch turned off) cancels one that may still be playing.
class WebHapticsDevice final : public engine::HapticsDevice {
 public:
  WebHapticsDevice();

  void Play(const engine::HapticPattern& pattern) override;
  void Stop() override;

  bool canVibrate() const { return canVibrate_; }

 private:
  bool canVibrate_ = false;
  double playingUntilMs_ = -1;  // browser clock: when the last pattern played ends
};

}  // namespace platform
