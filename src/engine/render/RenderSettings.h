#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace engine {

class Engine;

// The look of the whole scene: the sky behind everything, linear distance fog and the
// ambient light. Held by the current engine, so a new engine starts from the defaults
// (no sky, fog off between 0 and 300 world units, a grey ambient); without an engine,
// setters do nothing and getters give the defaults.
class RenderSettings {
 public:
  // Registers the engine's store of these settings (one of the engine's systems,
  // engine/systems/EngineSystems.cpp); the setters assert that it was.
  static void RegisterStore(Engine& engine);

  // The sky material (kind Sky), kept alive while it is set; nullptr for none. The pointer
  // stays valid until the sky is replaced or the engine goes away.
  static Material* skybox();
  static void SetSkybox(std::shared_ptr<Material> material);

  static bool fog();
  static void SetFog(bool on);
  static Color fogColor();
  static void SetFogColor(const Color& color);
  // World units from the camera where fog starts and where it is complete.
  static float fogStartDistance();
  static float fogEndDistance();
  static void SetFogDistances(float start, float end);

  static Color ambientLight();
  static void SetAmbientLight(const Color& color);
};

}  // namespace engine
