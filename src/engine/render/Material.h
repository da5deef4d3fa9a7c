#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Texture2D.h"

namespace engine {

// How a material is lit: by the scene's light and ambient colour, not at all, or as the sky
// behind everything (a vertical gradient).
enum class MaterialKind { Lit, Unlit, Sky };

// The sky's colours straight up, at the horizon and straight down.
struct SkyGradient {
  Color top{0.35f, 0.55f, 0.95f, 1};
  Color horizon{0.85f, 0.9f, 1.0f, 1};
  Color bottom{0.6f, 0.6f, 0.65f, 1};

  // The colour seen along a direction whose y component is `elevation` (-1 down .. 1 up):
  // linear from the horizon to the top above it and to the bottom below it.
  Color Evaluate(float elevation) const;
};

// What a surface looks like: a colour (multiplied with the texture, when there is one), a
// kind and a glossiness from 0 (matte) to 1 (shiny). Materials are shared between renderers
// through std::shared_ptr; a renderer that needs its own look makes a copy (see
// MeshRenderer::material()).
class Material {
 public:
  struct Options {
    std::string name = "Material";
    MaterialKind kind = MaterialKind::Lit;
    Color color = Color::White();
    float glossiness = 0.3f;
    SkyGradient sky{};
  };

  Material();
  explicit Material(Options options);
  static std::shared_ptr<Material> Make(Options options);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  MaterialKind kind() const { return kind_; }
  void SetKind(MaterialKind kind) { kind_ = kind; }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float glossiness() const { return glossiness_; }
  // Clamped to 0..1.
  void SetGlossiness(float value);
  const SkyGradient& skyGradient() const { return sky_; }
  void SetSkyGradient(const SkyGradient& sky) { sky_ = sky; }

  // The texture, or nullptr. A texture given as a plain pointer must outlive every use of
  // the material; a shared one is kept alive by it (copies share it too).
  Texture2D* texture() const { return sharedTexture_ ? sharedTexture_.get() : texture_; }
  void SetTexture(Texture2D* texture);
  void SetTexture(std::shared_ptr<Texture2D> texture);

 private:
  std::string name_;
  MaterialKind kind_;
  Color color_;
  float glossiness_;
  SkyGradient sky_;
  Texture2D* texture_ = nullptr;
  std::shared_ptr<Texture2D> sharedTexture_;
};

}  // namespace engine
