/*
 * Stores the scene-wide look in an engine system and exposes it through static functions. Getters
 * go through Read, which falls back to constant defaults; setters go through Write, which gives
 * null without a current engine, so the value is dropped. RegisterStore has to run on an engine
 * before its settings can be changed.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/app/EngineSystem.h"

namespace engine {

namespace {

// The settings live with the engine, so that they go away with it.
struct SettingsStore : EngineSystem {
  static constexpr SystemSlot kSlot = SystemSlot::RenderSettings;
  std::shared_ptr<Material> skybox;
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStart = 0;
  float fogEnd = 300;
  Color ambient{0.4f, 0.4f, 0.45f, 1};
};

const SettingsStore& Read() {
  // Static because callers receive a reference, which must outlive this call.
  static const SettingsStore kDefaults;
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return kDefaults;
  const SettingsStore* store = Engine::Find<SettingsStore>();
  // An engine without a registered store still reads as the defaults.
  return store ? *store : kDefaults;
}

SettingsStore* Write() {
  Engine* engine = Engine::TryCurrent();
  return engine ? &Engine::Get<SettingsStore>() : nullptr;
}

}  // namespace

void RenderSettings::RegisterStore(Engine& engine) { engine.Register<SettingsStore>(); }

// Hands out a plain pointer; the store keeps the ownership.
Material* RenderSettings::skybox() { return Read().skybox.get(); }

void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
  if (SettingsStore* s = Write()) s->skybox = std::move(material);
}

bool RenderSettings::fog() { return Read().fog; }

void RenderSettings::SetFog(bool on) {
  if (SettingsStore* s = Write()) s->fog = on;
}

Color RenderSettings::fogColor() { return Read().fogColor; }

void RenderSettings::SetFogColor(const Color& color) {
  if (SettingsStore* s = Write()) s->fogColor = color;
}

float RenderSettings::fogStartDistance() { return Read().fogStart; }

float RenderSettings::fogEndDistance() { return Read().fogEnd; }

void RenderSettings::SetFogDistances(float start, float end) {
  if (SettingsStore* s = Write()) {
    // The start is clamped first because the end is measured against it: (-10, 100) becomes 0 and
    // 100, while (50, 20) becomes 50 and 50.
    s->fogStart = std::max(0.0f, start);
    s->fogEnd = std::max(s->fogStart, end);
  }
}

Color RenderSettings::ambientLight() { return Read().ambient; }

void RenderSettings::SetAmbientLight(const Color& color) {
  if (SettingsStore* s = Write()) s->ambient = color;
}

}  // namespace engine
