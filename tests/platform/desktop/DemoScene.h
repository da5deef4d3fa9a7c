#pragma once

#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace engine {
class Camera;
class Light;
class MeshRenderer;
class RectTransform;
class Text;
}  // namespace engine

namespace desktoptest {

// ---- Scene pieces ----

// A camera at `position` looking along `forward`, flagged as the main one.
engine::Camera* AddCamera(const engine::Vec3& position,
                          const engine::Vec3& forward = engine::Vec3{0, 0, 1});
// A white directional light travelling along `direction`.
engine::Light* AddSun(const engine::Vec3& direction, float intensity = 1.0f);
// A box of its own material: Lit and matte unless told otherwise.
engine::MeshRenderer* AddBox(const engine::Vec3& position, const engine::Vec3& size,
                             const engine::Color& color,
                             engine::MaterialKind kind = engine::MaterialKind::Lit,
                             float glossiness = 0.0f);
// A canvas (1080x1920 reference) and a rectangle on it: `centre` is its offset in canvas
// units from the canvas's centre.
engine::RectTransform* AddUiRect(const engine::Vec2& centre, const engine::Vec2& size);

// What a matte lit surface with this normal shows: base x (ambient + light x cos).
engine::Color MatteLitColor(const engine::Color& base, const engine::Vec3& normal,
                            const engine::Light& light, const engine::Color& ambient);

// ---- The demo ----

// A small scene that shows every layer of the renderer: a lit box five units in front of
// the camera (its near face square on), the sky gradient behind it, and a title text across
// the top of the screen. The background colour differs from the sky, so a missing sky shows.
struct DemoScene {
  static constexpr engine::Color kBoxColor{0.85f, 0.25f, 0.45f};
  static constexpr engine::Color kAmbient{0.2f, 0.2f, 0.25f};
  static constexpr engine::Color kBackground{1, 0, 1};
  static constexpr engine::Color kTitleColor{1, 1, 1};
  static constexpr engine::SkyGradient kSky{
      {0.1f, 0.25f, 0.8f, 1}, {0.95f, 0.85f, 0.7f, 1}, {0.25f, 0.2f, 0.2f, 1}};

  engine::Camera* camera = nullptr;
  engine::Light* sun = nullptr;
  engine::MeshRenderer* box = nullptr;
  engine::Text* title = nullptr;

  // Builds the scene in the current engine.
  static DemoScene Build();
};

}  // namespace desktoptest
