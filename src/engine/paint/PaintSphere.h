#pragma once

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A round brush: at a hit point it paints, with its colour, every texel of every paintable
// texture (enabled on an active object) whose surface point lies within `radius` world units
// of the point. The brush's object does not matter; only the hit point does.
class PaintSphere : public Component {
 public:
  // Where the last preview hit was; a renderer may show it for that frame.
  struct Preview {
    Vec3 position{0, 0, 0};
    float radius = 0;
    Color color;
    std::uint64_t frame = 0;  // Time::frameCount() of the call; 0 for none yet
  };

  PaintSphere() = default;
  explicit PaintSphere(float radius, const Color& color = Color::White())
      : radius_(radius > 0 ? radius : 0), color_(color) {}

  // World units.
  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius > 0 ? radius : 0; }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  // How much of the colour one hit lays down, 0..1; 1 covers what was there.
  float opacity() const { return opacity_; }
  void SetOpacity(float opacity);

  // Paints at `position` (world space). A preview changes nothing and only records where it
  // would paint (preview()). `pressure` scales the opacity (0 paints nothing). `priority`,
  // `seed` and `rotation` are part of the painting call for brushes that need them (ordering,
  // scatter, a brush shape); a sphere looks the same from every side and paints at once, so
  // it does not use them.
  void HandleHitPoint(bool preview, int priority, float pressure, int seed, const Vec3& position,
                      const Quat& rotation);

  const Preview& preview() const { return preview_; }
  // Texels painted for the first time by the last hit that was not a preview.
  int lastNewlyPainted() const { return lastNewlyPainted_; }

 private:
  float radius_ = 0.5f;
  Color color_ = Color::White();
  float opacity_ = 1.0f;
  Preview preview_;
  int lastNewlyPainted_ = 0;
};

}  // namespace engine
