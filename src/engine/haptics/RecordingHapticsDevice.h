#pragma once

#include <vector>

#include "engine/haptics/HapticPattern.h"
#include "engine/haptics/HapticsDevice.h"

namespace engine {

// A device for tests: keeps every pattern played, in order, and feels nothing.
class RecordingHapticsDevice final : public HapticsDevice {
 public:
  void Play(const HapticPattern& pattern) override { played_.push_back(pattern); }

  const std::vector<HapticPattern>& played() const { return played_; }
  void Clear() { played_.clear(); }

 private:
  std::vector<HapticPattern> played_;
};

}  // namespace engine
