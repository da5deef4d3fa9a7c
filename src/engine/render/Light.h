#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A directional light (the sun): it shines along its object's forward axis with `color`
// times `intensity`. Lights while enabled on an active object.
class Light : public Component {
 public:
  Light() = default;
  explicit Light(const Color& color, float intensity = 1.0f)
      : color_(color), intensity_(intensity) {}
  ~Light() override;

  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity > 0 ? intensity : 0; }
  // The unit world direction the light travels in.
  Vec3 direction() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_ = Color::White();
  float intensity_ = 1.0f;
};

}  // namespace engine
