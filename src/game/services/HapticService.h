#pragma once

#include <string_view>

#include "engine/haptics/HapticPattern.h"
#include "game/core/IService.h"

namespace game {

// Vibration feedback at the game's moments: soft impact on landing, light impact on leaving a
// board, success on a perfect, failure on a fall, medium impact at the finish.
//
// The player's vibration switch is kept in the preferences ("vibration_muted", off when not
// stored) and applied to the engine's haptics, in front of every device.
class HapticService : public IService {
 public:
  static constexpr std::string_view PERSISTENCY__VIBRATION_MUTED = "vibration_muted";

  // Reads the vibration switch through Persistence (initialised before this service) and
  // registers the per-frame countdown of hapticTimer with the frame driver; OnDestroy takes it
  // out again, so the frame driver never ticks a service that has gone.
  void OnInit() override;
  void OnDestroy() override;

  // Plays the preset at once.
  void DoHaptic(engine::HapticType type);
  // Plays at most once per 0.1 s of game time: only while hapticTimer is below 0.
  void HapticWithTimeThreshold(engine::HapticType type);

  // Switches vibration off (true) or on, stores the switch and saves the preferences.
  void MuteVibration(bool muted);
  bool IsVibrationMuted() const { return isVibrationMuted; }

  // Seconds of game time before HapticWithTimeThreshold plays again; negative when it may.
  float hapticTimer = 0;
  bool isVibrationMuted = false;

 private:
  void Tick();
};

}  // namespace game
