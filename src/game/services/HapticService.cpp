/*
 * Plays vibration presets through the engine's haptics, keeps the stored mute switch and the
 * engine's in step, and spaces out throttled plays with a per-frame countdown.
 */
#include "game/services/HapticService.h"

#include "engine/core/Delegate.h"
#include "engine/haptics/Haptics.h"
#include "engine/time/Time.h"
#include "game/core/Mono.h"
#include "game/core/Persistence.h"
#include "game/core/ServiceLocator.h"

namespace game {

void HapticService::OnInit() {
  isVibrationMuted =
      ServiceLocator::GetService<Persistence>().Get<bool>(PERSISTENCY__VIBRATION_MUTED, false);
  // Set directly, since MuteVibration would also write the value just read back to the
  // preferences.
  engine::Haptics::SetMuted(isVibrationMuted);
  ServiceLocator::GetService<Mono>().AddUpdateListener(
      IMono::UpdateListener::Bind<&HapticService::Tick>(this));
}

void HapticService::OnDestroy() {
  // The registry destroys later services first, so Mono is still there unless it was never
  // registered, and then there is nothing to take out.
  if (!ServiceLocator::HasService<Mono>()) return;
  ServiceLocator::GetService<Mono>().RemoveUpdateListener(
      IMono::UpdateListener::Bind<&HapticService::Tick>(this));
}

void HapticService::MuteVibration(bool muted) {
  isVibrationMuted = muted;
  ServiceLocator::GetService<Persistence>().Set<bool>(PERSISTENCY__VIBRATION_MUTED, muted, true);
  engine::Haptics::SetMuted(muted);
}

void HapticService::Tick() { hapticTimer -= engine::Time::deltaTime(); }

// Leaves hapticTimer alone, so it never holds back a throttled play.
void HapticService::DoHaptic(engine::HapticType type) { engine::Haptics::Play(type); }

void HapticService::HapticWithTimeThreshold(engine::HapticType type) {
  // Zero still refuses, so nothing plays here before the first tick.
  if (hapticTimer >= 0) return;
  // With 0.03 s frames it runs 0.07, 0.04, 0.01, -0.02: the fourth tick allows the next play.
  hapticTimer = 0.1f;
  engine::Haptics::Play(type);
}

}  // namespace game
