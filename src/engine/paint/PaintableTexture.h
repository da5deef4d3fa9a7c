#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"

namespace engine {

class ChangeCounter;
class MeshRenderer;

namespace detail {
class TexelLayout;
}

// A paint layer on the mesh of the MeshRenderer beside it: a width x height texture laid out
// on the mesh's UVs. Every texel whose centre falls in a UV triangle has a surface point on
// the mesh, and paint (PaintSphere) lands on the texels whose points it reaches. The
// renderer draws with its own material copy, which shows this texture (the copy's colour is
// set to white: the look lives in the texels).
//
// Texels that have not been painted since the last Clear show the base colour, by default
// the renderer's material colour when the layer was first set up. Counters beside it
// (ChangeCounter) hear of every texel that gets painted.
class PaintableTexture : public Component {
 public:
  struct Options {
    int width = 256;
    int height = 256;
    std::optional<Color> baseColor{};
  };

  PaintableTexture();
  explicit PaintableTexture(Options options);
  ~PaintableTexture() override;

  int width() const { return texture_->width(); }
  int height() const { return texture_->height(); }
  // The texture drawn; lives as long as this component (and any material that shows it).
  // Only painting and Clear change it, so that counters stay true.
  const Texture2D& texture() const { return *texture_; }
  // Grows with every change of the texels.
  std::uint64_t version() const { return texture_->version(); }

  Color baseColor() const;
  // Used from the next Clear on.
  void SetBaseColor(const Color& color);

  // Every texel back to the base colour, nothing painted; the version grows.
  void Clear();

  // Texels with a surface point (the most that can ever be painted).
  int paintableTexelCount() const;
  // Texels painted since the last Clear.
  int paintedTexelCount() const;
  bool IsPainted(int x, int y) const;
  // The texel's surface point in the object's local space, if it has one.
  std::optional<Vec3> SurfacePoint(int x, int y) const;

  // The world box around the surface points (empty without a mesh).
  Bounds worldBounds() const;

  // Paints `color` with `strength` (0..1, 1 covers the texel) on every texel whose surface
  // point lies within `radius` world units of `center` (world space: the object's rotation and
  // non-uniform scale are honoured). Returns how many texels were painted for the first time.
  int PaintWithinSphere(const Vec3& center, float radius, const Color& color, float strength);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ChangeCounter;

  struct WorldCache {
    std::uint64_t version = 0;
    bool valid = false;
    glm::mat3 linear{1.0f};   // local to world without the translation
    glm::mat3 inverse{1.0f};  // world to local
    Vec3 translation{0, 0, 0};
    Bounds bounds;
  };

  // Makes sure the layout matches the renderer's mesh and the material shows the texture;
  // false when there is nothing to paint on.
  bool Prepare() const;
  const WorldCache& World() const;
  // The layout's point of texel (x, y), or -1 for a texel off the mesh or outside the texture.
  std::int32_t PointOfTexel(int x, int y) const;
  void AddCounter(ChangeCounter* counter) const;
  void RemoveCounter(ChangeCounter* counter) const;
  const detail::TexelLayout* layout() const { return layout_.get(); }
  bool IsPaintedPoint(std::size_t point) const { return painted_[point] != 0; }

  std::shared_ptr<Texture2D> texture_;
  std::optional<Color> baseColor_;
  mutable Color resolvedBase_ = Color::White();
  mutable std::shared_ptr<const detail::TexelLayout> layout_;
  mutable std::uint64_t meshId_ = 0;
  mutable std::uint64_t meshVersion_ = 0;
  mutable std::vector<std::uint8_t> painted_;       // by point of the layout
  mutable std::vector<std::uint64_t> cellSettled_;  // by cell of the layout
  mutable std::vector<ChangeCounter*> counters_;
  mutable WorldCache world_;
  mutable int paintedCount_ = 0;
  mutable bool warned_ = false;
};

}  // namespace engine
