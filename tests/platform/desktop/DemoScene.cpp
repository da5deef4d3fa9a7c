/*
 * Sets up small scenes with colours and positions known beforehand, so that a rendered frame can
 * be compared with what it ought to show. Each Add function makes a fresh object and returns one
 * of its components, which the caller can adjust further. Build puts these pieces together, then
 * sets ambient light and sky through static RenderSettings calls rather than on an object of the
 * scene. MatteLitColor works out on the CPU what a lit face should look like.
 */
#include "DemoScene.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace desktoptest {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

engine::Camera* AddCamera(const Vec3& position, const Vec3& forward) {
  GameObject* go = GameObject::Create("Camera");
  go->transform().SetPosition(position);
  go->transform().SetRotation(engine::math::LookRotation(forward));
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetMain(true);
  return camera;
}

engine::Light* AddSun(const Vec3& direction, float intensity) {
  GameObject* go = GameObject::Create("Sun");
  go->transform().SetRotation(engine::math::LookRotation(direction));
  return go->AddComponent<engine::Light>(Color::White(), intensity);
}

engine::MeshRenderer* AddBox(const Vec3& position, const Vec3& size, const Color& color,
                             engine::MaterialKind kind, float glossiness) {
  GameObject* go = GameObject::Create("Box");
  go->transform().SetPosition(position);
  auto material = engine::Material::Make(
      {.name = "Box", .kind = kind, .color = color, .glossiness = glossiness});
  return go->AddComponent<engine::MeshRenderer>(engine::Meshes::Box({.size = size}), material);
}

engine::RectTransform* AddUiRect(const Vec2& centre, const Vec2& size) {
  // The canvas is looked up by name, so the first call creates it and later rectangles share it.
  GameObject* canvas = engine::Scene::Current()->FindByName("Canvas");
  if (canvas == nullptr) {
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  GameObject* go = GameObject::Create("UiRect", &canvas->transform());
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(centre);
  return rect;
}

Color MatteLitColor(const Color& base, const Vec3& normal, const engine::Light& light,
                    const Color& ambient) {
  // The direction is negated because it points away from the light. For the demo's near face,
  // normal (0, 0, -1), the sun gives 0.8 / 0.99 = 0.81; a face turned away is held at 0 and keeps
  // the ambient part alone.
  const float diffuse =
      std::max(glm::dot(glm::normalize(normal), -light.direction()), 0.0f) * light.intensity();
  const auto channel = [&](float b, float a, float l) { return b * (a + l * diffuse); };
  const Color& lc = light.color();
  return {channel(base.r, ambient.r, lc.r), channel(base.g, ambient.g, lc.g),
          channel(base.b, ambient.b, lc.b)};
}

DemoScene DemoScene::Build() {
  DemoScene scene;
  scene.camera = AddCamera({0, 0, -5});
  scene.camera->SetBackgroundColor(kBackground);
  // From above, behind the camera's left shoulder: the near face gets most of it.
  scene.sun = AddSun({0.3f, -0.5f, 0.8f});
  // Centred at z = 1 and 2 deep, the box has its near face at z = 0, five units from the camera at
  // z = -5.
  scene.box = AddBox({0, 0, 1}, {2, 2, 2}, kBoxColor);
  engine::RenderSettings::SetAmbientLight(kAmbient);
  engine::RenderSettings::SetSkybox(
      engine::Material::Make({.name = "Sky", .kind = engine::MaterialKind::Sky, .sky = kSky}));

  engine::RectTransform* titleRect = AddUiRect({0, 800}, {1000, 160});
  scene.title = titleRect->gameObject()->AddComponent<engine::Text>();
  scene.title->SetText("Gloss Hop");
  scene.title->SetFontSize(120);
  scene.title->SetColor(kTitleColor);
  return scene;
}

}  // namespace desktoptest
