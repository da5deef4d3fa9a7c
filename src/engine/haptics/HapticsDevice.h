#pragma once

namespace engine {

struct HapticPattern;

// Where vibrations go; a platform implements one (game-controller rumble on desktop) and
// hands it to Haptics::SetDevice. Main thread only.
class HapticsDevice {
 public:
  virtual ~HapticsDevice() = default;

  // Starts `pattern` at once, cutting short whatever was playing. The pattern may be a
  // temporary: copy what is needed.
  virtual void Play(const HapticPattern& pattern) = 0;
  // Once a frame with the real seconds since the previous frame, for devices that step
  // through a pattern themselves (see HapticPatternPlayer).
  virtual void Update(float /*realSeconds*/) {}
  // Ends what is playing at once (vibration was muted). Devices whose patterns are fired and
  // forgotten have nothing to end.
  virtual void Stop() {}
};

}  // namespace engine
