#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/EngineSystem.h"

namespace engine {

class Mesh;
class PaintableTexture;

namespace detail {
class TexelLayout;
}

// The paintable textures that a paint sphere may paint: those enabled on active objects, in
// the order in which they became so. Also shares texel layouts between paintable textures of
// the same mesh and size (a course has many copies of one nail or block).
class PaintRegistry : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Paint;

  // Plain pointers, valid until the texture is disabled or destroyed.
  const std::vector<PaintableTexture*>& paintables() const { return paintables_; }
  void Add(PaintableTexture& texture);
  void Remove(PaintableTexture& texture);

  // The layout of a width x height texture on `mesh` as it is now, built on first request.
  std::shared_ptr<const detail::TexelLayout> Layout(const Mesh& mesh, int width, int height);

  void ObjectDestroyed(GameObject& object) override;

 private:
  struct CachedLayout {
    std::uint64_t meshId;
    std::uint64_t meshVersion;
    int width;
    int height;
    std::weak_ptr<const detail::TexelLayout> layout;
  };

  std::vector<PaintableTexture*> paintables_;
  std::vector<CachedLayout> layouts_;
};

}  // namespace engine
