#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace game {

// The look of a level: the sky and the fog change every `rotationFrequency` levels in a fixed
// rotation, and the polish colour is random from level 2 on. One in the scene, reached through
// Instance(); its lists are set by the scene and never change during play.
class MaterialManager : public engine::Component {
 public:
  static MaterialManager* Instance() { return instance; }

  std::vector<std::shared_ptr<engine::Material>> skyboxMaterials;
  std::vector<engine::Color> fogColors;
  std::vector<engine::Color> nailPaintColors;
  int rotationFrequency = 4;
  bool forceRed = false;

  // The sky of a level (entry 3 when forceRed). Every list needs at least one entry.
  std::shared_ptr<engine::Material> GetSkybox(int level) const;
  engine::Color GetFogColor(int level) const;
  // Entry 0 for level 1 (and with forceRed); otherwise a fresh random entry at every call,
  // drawn with the engine's global random generator.
  engine::Color GetRandomNailPaintColor(int level) const;

  // ((level - 1) / rotationFrequency) mod n, the quotient 0 when rotationFrequency is 0.
  int LookIndex(int level, int n) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline MaterialManager* instance = nullptr;
};

}  // namespace game
