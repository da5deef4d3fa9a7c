#pragma once

#include <string>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The factory of a level's scene objects: each creator takes an object for its resource key
// from the object pool, links it under the scene root, places it, shows it and, for some
// kinds, records its view in the current SessionData. Positions are world units, angles
// degrees. The typed creators set local values after linking (the scene root sits at the
// origin); CreateObject sets the world position before linking.
struct ObjectUtils {
  // "Levels/Level" + level; the LevelViewController goes to SessionData.level.
  static void CreateLevel(int level);
  // "Prefabs/Player"; the PlayerViewController goes to SessionData.player.
  static engine::GameObject* CreatePlayer(const engine::Vec3& pos, const engine::Vec3& scale,
                                          const engine::Vec3& angle);
  // "Prefabs/Paintboard3" (single finger) or "Prefabs/FemaleHandV2"; appended to
  // SessionData.paintboards after it is shown.
  static engine::GameObject* CreatePaintboard(const engine::Vec3& pos, const engine::Vec3& scale,
                                              const engine::Vec3& angle);
  // A fresh copy (not pooled) of the nail template for `index` (2 Middle, 3 Index, 4 Pinky,
  // else Pointer) in the place of `refT`; the caller owns it.
  static engine::GameObject* CreatePaintableNail(int index, engine::Transform& refT);
  // "Prefabs/" + key at world `pos`, linked and shown, then local scale and angles.
  static engine::GameObject* CreateObject(const engine::Vec3& pos, const engine::Vec3& scale,
                                          const engine::Vec3& angles, const std::string& key);
  static engine::GameObject* CreateObject(const engine::Vec3& pos, const std::string& key);
  // Makes the pool's first "Prefabs/" + key now, so that the first CreateObject of it does
  // not build it in the middle of play.
  static void Prepare(const std::string& key);
};

}  // namespace game
