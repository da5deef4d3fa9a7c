/*
 * Keeps a running number of unpainted texels within a mask by listening to one PaintableTexture.
 * Binding happens in Awake or on first use; it registers with the texture, whose AddCounter calls
 * back into Recount for a full scan. After that TexelsPainted subtracts new paint and Cleared
 * restores the total. Both rely on the mask and total of the latest Recount, so a layout change
 * must trigger another.
 */
#include "engine/paint/ChangeCounter.h"

#include "engine/paint/PaintableTexture.h"
#include "engine/paint/detail/TexelLayout.h"
#include "engine/scene/GameObject.h"

namespace engine {

ChangeCounter::ChangeCounter() = default;

ChangeCounter::ChangeCounter(Mask mask) : mask_(std::move(mask)) {}

ChangeCounter::~ChangeCounter() { Unbind(); }

void ChangeCounter::Bind() const {
  if (texture_ != nullptr) return;
  PaintableTexture* texture = chosen_;
  if (texture == nullptr && gameObject() != nullptr) {
    texture = gameObject()->GetComponent<PaintableTexture>();
  }
  if (texture == nullptr) return;
  // Set before AddCounter, because Recount runs inside that call and reads texture_.
  texture_ = texture;
  texture_->AddCounter(const_cast<ChangeCounter*>(this));
}

void ChangeCounter::Unbind() const {
  if (texture_ != nullptr) texture_->RemoveCounter(const_cast<ChangeCounter*>(this));
  texture_ = nullptr;
  inMask_.clear();
  total_ = count_ = 0;
}

int ChangeCounter::total() const {
  Bind();
  return total_;
}

int ChangeCounter::count() const {
  Bind();
  return count_;
}

PaintableTexture* ChangeCounter::paintableTexture() const {
  Bind();
  return texture_;
}

void ChangeCounter::SetPaintableTexture(PaintableTexture* texture) {
  Unbind();
  chosen_ = texture;
  Bind();
}

void ChangeCounter::Awake() { Bind(); }

void ChangeCounter::Recount() const {
  total_ = count_ = 0;
  inMask_.clear();
  const detail::TexelLayout* layout = texture_ ? texture_->layout() : nullptr;
  if (layout == nullptr) return;
  const int width = layout->width();
  const int height = layout->height();
  inMask_.assign(static_cast<std::size_t>(width) * height, 0);
  for (std::size_t i = 0; i < layout->size(); ++i) {
    const std::uint32_t texel = layout->texel(i);
    const int x = static_cast<int>(texel % width);
    const int y = static_cast<int>(texel / width);
    if (mask_) {
      // Adding 0.5 gives the texel's centre: x = 0 in a width of 4 has u = 0.125.
      const TexelSample sample{x, y, {(x + 0.5f) / width, (y + 0.5f) / height}, layout->point(i)};
      if (!mask_(sample)) continue;
    }
    inMask_[texel] = 1;
    ++total_;
    if (!texture_->IsPaintedPoint(i)) ++count_;
  }
}

void ChangeCounter::TexelsPainted(std::span<const std::uint32_t> texels) const {
  // The texture passes only texels painted for the first time, so none is subtracted twice; those
  // outside the mask subtract 0.
  for (const std::uint32_t texel : texels) count_ -= inMask_[texel];
}

void ChangeCounter::Cleared() const { count_ = total_; }

void ChangeCounter::TextureGone() const {
  // A chosen texture that dies is forgotten, so the next Bind looks on this object instead.
  if (chosen_ == texture_) chosen_ = nullptr;
  texture_ = nullptr;
  inMask_.clear();
  total_ = count_ = 0;
}

}  // namespace engine
