#pragma once

#include <string>
#include <vector>

#include "engine/haptics/HapticPattern.h"
#include "engine/haptics/RecordingHapticsDevice.h"

namespace testing_support {

// Puts a recording haptics device on the current engine, so that a test can count the
// vibrations the game plays. Make it after the engine (the game fixture) and use it no longer
// than the engine lives: the device belongs to the engine. A second recorder replaces the
// device of the first.
class HapticsRecorder {
 public:
  HapticsRecorder();
  HapticsRecorder(const HapticsRecorder&) = delete;
  HapticsRecorder& operator=(const HapticsRecorder&) = delete;

  // How many times the preset of `type` has been played.
  int Count(engine::HapticType type) const;
  // Every pattern played, by name, in order ("SoftImpact", "LightImpact", ...).
  std::vector<std::string> names() const;
  // Every pattern played, in order.
  const std::vector<engine::HapticPattern>& played() const { return device_->played(); }
  void Clear() { device_->Clear(); }

 private:
  engine::RecordingHapticsDevice* device_;
};

}  // namespace testing_support
