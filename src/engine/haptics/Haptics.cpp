/*
 * Forwards static calls to the current engine's HapticsSystem, which holds the mute flag and the
 * device; playing consults both before a pattern is handed over.
 */
#include "engine/haptics/Haptics.h"

#include "engine/app/Engine.h"
#include "engine/haptics/HapticsSystem.h"

namespace engine {

bool Haptics::Play(HapticType type) { return Play(HapticPreset(type)); }

bool Haptics::Play(const HapticPattern& pattern) {
  if (muted()) return false;
  HapticsDevice* target = device();
  if (target == nullptr) return false;
  target->Play(pattern);
  return true;
}

void Haptics::SetMuted(bool muted) { Engine::Get<HapticsSystem>().SetMuted(muted); }

// Reads unmuted when there is no engine or system; Play still returns false then, because device()
// finds nothing either.
bool Haptics::muted() {
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return false;
  const HapticsSystem* system = engine->Find<HapticsSystem>();
  return system != nullptr && system->muted();
}

HapticsDevice* Haptics::SetDevice(std::unique_ptr<HapticsDevice> device) {
  return Engine::Get<HapticsSystem>().SetDevice(std::move(device));
}

HapticsDevice* Haptics::device() {
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return nullptr;
  HapticsSystem* system = engine->Find<HapticsSystem>();
  return system ? system->device() : nullptr;
}

}  // namespace engine
