#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PaintableTexture;

// Counts the unpainted texels of a paintable texture (by default the one on its own
// object) within a mask: total() is the number of texels in the mask, count() how many of
// them have not been painted since the last Clear. The count follows every paint call as
// it happens, without scanning the texture; a Clear sets it back to total().
//
// The mask holds the texels that have a surface point, narrowed by an optional predicate.
class ChangeCounter : public Component {
 public:
  // A texel as the mask predicate sees it: its coordinates, the UV of its centre and its
  // surface point in the object's local space.
  struct TexelSample {
    int x = 0;
    int y = 0;
    Vec2 uv{0, 0};
    Vec3 localPoint{0, 0, 0};
  };
  using Mask = std::function<bool(const TexelSample&)>;

  ChangeCounter();
  explicit ChangeCounter(Mask mask);
  ~ChangeCounter() override;

  int total() const;
  int count() const;

  // The texture counted, or nullptr when there is none.
  PaintableTexture* paintableTexture() const;
  // Counts `texture` instead (nullptr: the one on this object again).
  void SetPaintableTexture(PaintableTexture* texture);

  void Awake() override;

 private:
  friend class PaintableTexture;

  void Bind() const;
  void Unbind() const;
  // Called by the texture: its layout changed (or this counter was just bound).
  void Recount() const;
  void TexelsPainted(std::span<const std::uint32_t> texels) const;
  void Cleared() const;
  void TextureGone() const;

  Mask mask_;
  mutable PaintableTexture* chosen_ = nullptr;   // given by SetPaintableTexture
  mutable PaintableTexture* texture_ = nullptr;  // counted now
  mutable std::vector<std::uint8_t> inMask_;     // by texel
  mutable int total_ = 0;
  mutable int count_ = 0;
};

}  // namespace engine
