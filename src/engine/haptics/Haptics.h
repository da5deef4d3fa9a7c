#pragma once

#include <memory>

#include "engine/haptics/HapticPattern.h"
#include "engine/haptics/HapticsDevice.h"

namespace engine {

// Vibration feedback. The platform sets the device of the current engine; with none (the
// default, and whenever no engine exists) playing does nothing. The device goes away with
// the engine, so a new engine starts with none.
//
// The player's switch (`SetMuted`) sits in front of every device: while vibration is muted no
// device is handed a pattern at all, so a desktop rumble, a browser's vibration and a test's
// recorder hear the same silence. A new engine starts unmuted.
class Haptics {
 public:
  // Plays the preset of `type` at once. Returns whether a device took it (false while muted).
  static bool Play(HapticType type);
  static bool Play(const HapticPattern& pattern);

  // Mutes or unmutes vibration for the current engine; muting also stops what is playing.
  static void SetMuted(bool muted);
  static bool muted();

  // Takes over `device` for the current engine (nullptr: none) and returns it; the pointer
  // is valid until the next SetDevice or the end of the engine.
  static HapticsDevice* SetDevice(std::unique_ptr<HapticsDevice> device);
  // The current device, or nullptr.
  static HapticsDevice* device();
};

}  // namespace engine
