/*
 * Installs the recording device and answers questions from its list of played patterns.
 */
#include "support/HapticsRecorder.h"

#include <memory>

#include "engine/haptics/Haptics.h"

namespace testing_support {

// The downcast relies on SetDevice handing back the device just made here.
HapticsRecorder::HapticsRecorder()
    : device_(static_cast<engine::RecordingHapticsDevice*>(
          engine::Haptics::SetDevice(std::make_unique<engine::RecordingHapticsDevice>()))) {}

int HapticsRecorder::Count(engine::HapticType type) const {
  const std::string& name = engine::HapticPreset(type).name;
  int n = 0;
  // Matches by name, adding 1 per hit: Soft, Light, Soft gives 2 for Soft.
  for (const engine::HapticPattern& played : device_->played()) n += played.name == name;
  return n;
}

std::vector<std::string> HapticsRecorder::names() const {
  std::vector<std::string> out;
  for (const engine::HapticPattern& played : device_->played()) out.push_back(played.name);
  return out;
}

}  // namespace testing_support
