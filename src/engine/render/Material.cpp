/*
 * Evaluates the sky gradient and keeps a material's glossiness in 0..1 and its texture in one of
 * two slots.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

Color SkyGradient::Evaluate(float elevation) const {
  const float e = std::clamp(elevation, -1.0f, 1.0f);
  // At elevation -0.25 this is a quarter of the way from horizon to bottom.
  return e >= 0 ? Lerp(horizon, top, e) : Lerp(horizon, bottom, -e);
}

Material::Material() : Material(Options{}) {}

Material::Material(Options options)
    : name_(std::move(options.name)),
      kind_(options.kind),
      color_(options.color),
      glossiness_(std::clamp(options.glossiness, 0.0f, 1.0f)),
      sky_(options.sky) {}

std::shared_ptr<Material> Material::Make(Options options) {
  return std::make_shared<Material>(std::move(options));
}

void Material::SetGlossiness(float value) { glossiness_ = std::clamp(value, 0.0f, 1.0f); }

// Each overload clears the other's slot: texture() prefers the shared one, which would otherwise
// hide a plain pointer set later.
void Material::SetTexture(Texture2D* texture) {
  texture_ = texture;
  sharedTexture_.reset();
}

void Material::SetTexture(std::shared_ptr<Texture2D> texture) {
  texture_ = nullptr;
  sharedTexture_ = std::move(texture);
}

}  // namespace engine
