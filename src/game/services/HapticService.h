#pragma once

#include "engine/haptics/HapticPattern.h"
#include "game/core/IService.h"

namespace game {

// Vibration feedback at the game's moments: soft impact on landing, light impact on leaving a
// board, success on a perfect, failure on a fall, medium impact at the finish.
class HapticService : public IService {
 public:
  // Registers the per-frame countdown of hapticTimer with the frame driver; OnDestroy takes it
  // out again, so the frame driver never ticks a service that has gone.
  void OnInit() override;
  void OnDestroy() override;

  // Plays the preset at once.
  void DoHaptic(engine::HapticType type);
  // Plays at most once per 0.1 s of game time: only while hapticTimer is below 0.
  void HapticWithTimeThreshold(engine::HapticType type);

  // Seconds of game time before HapticWithTimeThreshold plays again; negative when it may.
  float hapticTimer = 0;

 private:
  void Tick();
};

}  // namespace game
