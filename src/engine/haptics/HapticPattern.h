#pragma once

#include <string>
#include <vector>

namespace engine {

// The vibration presets the game asks for, the way phones name them.
enum class HapticType {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact
};

constexpr int kHapticTypeCount = 9;

const char* ToString(HapticType type);

// One step of a vibration: `durationMs` milliseconds at `intensity` (0..1; 0 is a pause).
struct HapticPulse {
  float durationMs = 0;
  float intensity = 0;

  bool operator==(const HapticPulse&) const = default;
};

// A vibration: pulses played one after the other.
struct HapticPattern {
  std::string name;
  std::vector<HapticPulse> pulses;

  // Milliseconds from the first pulse's start to the last one's end.
  float durationMs() const;
  bool operator==(const HapticPattern&) const = default;
};

// The preset pattern of `type`. The reference stays valid for the whole run.
const HapticPattern& HapticPreset(HapticType type);

}  // namespace engine
