/*
 * Turns a level number into sky, fog and polish colour. Sky and fog share LookIndex, but each
 * wraps at its own list's length, so lists of different lengths drift apart in later levels.
 */
#include "game/views/MaterialManager.h"

#include "engine/math/Random.h"
#include "game/core/GameStaticsReset.h"

namespace game {

void MaterialManager::Awake() {
  instance = this;
  GameStaticsReset::ClearsAtReset([] { instance = nullptr; });
}

void MaterialManager::OnDestroy() {
  // A manager that woke later may already have taken the pointer, and destroying the older one
  // must not clear it.
  if (instance == this) instance = nullptr;
}

int MaterialManager::LookIndex(int level, int n) const {
  if (n <= 0) return 0;
  // With a frequency of 4 and n = 3, levels 1 to 4 give 0, levels 5 to 8 give 1, and level 13
  // gives 12 / 4 = 3, which wraps to 0.
  const int quotient = rotationFrequency == 0 ? 0 : (level - 1) / rotationFrequency;
  // C++'s % keeps the sign of the dividend like the quotient's truncation; levels start at 1.
  return quotient % n;
}

std::shared_ptr<engine::Material> MaterialManager::GetSkybox(int level) const {
  if (forceRed) return skyboxMaterials[3];
  return skyboxMaterials[static_cast<std::size_t>(
      LookIndex(level, static_cast<int>(skyboxMaterials.size())))];
}

engine::Color MaterialManager::GetFogColor(int level) const {
  if (forceRed) return fogColors[3];
  return fogColors[static_cast<std::size_t>(LookIndex(level, static_cast<int>(fogColors.size())))];
}

engine::Color MaterialManager::GetRandomNailPaintColor(int level) const {
  if (level < 2 || forceRed) return nailPaintColors[0];
  const int index = engine::Random::Range(0, static_cast<int>(nailPaintColors.size()));
  return nailPaintColors[static_cast<std::size_t>(index)];
}

}  // namespace game
