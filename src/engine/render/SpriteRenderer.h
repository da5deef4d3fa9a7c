#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A flat coloured quad in its object's local xy plane (facing -z), `size` world units wide
// and high, centred on the object. Drawn while enabled on an active object.
class SpriteRenderer : public Component {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(const Color& color, const Vec2& size = {1, 1})
      : color_(color), size_(size) {}
  ~SpriteRenderer() override;

  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  const Vec2& size() const { return size_; }
  void SetSize(const Vec2& size) { size_ = size; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_ = Color::White();
  Vec2 size_{1, 1};
};

}  // namespace engine
