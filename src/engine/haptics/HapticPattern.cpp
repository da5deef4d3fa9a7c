#include "engine/haptics/HapticPattern.h"

#include <array>

namespace engine {

const char* ToString(HapticType type) {
  switch (type) {
    case HapticType::Selection:
      return "Selection";
    case HapticType::Success:
      return "Success";
    case HapticType::Warning:
      return "Warning";
    case HapticType::Failure:
      return "Failure";
    case HapticType::LightImpact:
      return "LightImpact";
    case HapticType::MediumImpact:
      return "MediumImpact";
    case HapticType::HeavyImpact:
      return "HeavyImpact";
    case HapticType::RigidImpact:
      return "RigidImpact";
    case HapticType::SoftImpact:
      return "SoftImpact";
  }
  return "Unknown";
}

float HapticPattern::durationMs() const {
  float total = 0;
  for (const HapticPulse& p : pulses) total += p.durationMs;
  return total;
}

const HapticPattern& HapticPreset(HapticType type) {
  // Impacts are one tap: the heavier, the stronger and longer; rigid is short and hard, soft
  // long and gentle. Notifications are taps separated by pauses: success rises to a strong
  // second tap, warning falls to a weaker one, failure knocks three times.
  static const std::array<HapticPattern, kHapticTypeCount> presets = {{
      {"Selection", {{8, 0.25f}}},
      {"Success", {{15, 0.5f}, {70, 0}, {25, 1.0f}}},
      {"Warning", {{25, 0.9f}, {90, 0}, {18, 0.5f}}},
      {"Failure", {{25, 0.75f}, {60, 0}, {25, 0.75f}, {60, 0}, {40, 1.0f}}},
      {"LightImpact", {{12, 0.35f}}},
      {"MediumImpact", {{18, 0.6f}}},
      {"HeavyImpact", {{25, 1.0f}}},
      {"RigidImpact", {{8, 0.85f}}},
      {"SoftImpact", {{35, 0.3f}}},
  }};
  const int index = static_cast<int>(type);
  return presets[index >= 0 && index < kHapticTypeCount ? index : 0];
}

}  // namespace engine
