/*
 * Stores an image as one row-by-row array of texels, with an id for the texture's identity and a
 * version for its contents. Construction and copying draw a fresh id from a shared atomic counter,
 * while assignment keeps the id and raises the version. SetPixel and Fill report their writes
 * through MarkChanged, as outside writers through mutableData must.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kMaxSize = 8192;
std::atomic<std::uint64_t> gNextTextureId{1};

// Rounds to nearest: 0.5 gives 127.5, which becomes 128.
std::uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

int CheckedSize(int value, const char* what) {
  if (value >= 1 && value <= kMaxSize) return value;
  const int fixed = std::clamp(value, 1, kMaxSize);
  Log::Warning(std::string("Texture ") + what + " of " + std::to_string(value) +
               " is out of range; using " + std::to_string(fixed));
  return fixed;
}

}  // namespace

Rgba8 Rgba8::FromColor(const Color& c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color Rgba8::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Texture2D::Texture2D(int width, int height, Rgba8 fill)
    : width_(CheckedSize(width, "width")),
      height_(CheckedSize(height, "height")),
      id_(gNextTextureId++) {
  // Uses the clamped members, not the arguments, so the array matches the reported size. The cast
  // makes the product a size_t.
  texels_.assign(static_cast<std::size_t>(width_) * height_, fill);
}

Texture2D::Texture2D(const Texture2D& other)
    : width_(other.width_),
      height_(other.height_),
      id_(gNextTextureId++),
      version_(other.version_),
      name_(other.name_),
      texels_(other.texels_) {}

Texture2D& Texture2D::operator=(const Texture2D& other) {
  if (this == &other) return *this;
  width_ = other.width_;
  height_ = other.height_;
  name_ = other.name_;
  texels_ = other.texels_;
  // Past both versions: whoever uploaded this texture before sees that it changed.
  version_ = std::max(version_, other.version_) + 1;
  return *this;
}

Rgba8 Texture2D::GetPixel(int x, int y) const {
  GH_ASSERT(x >= 0 && x < width_ && y >= 0 && y < height_, "texel outside the texture");
  // Row y starts at y * width: in a texture 4 wide, (1, 2) is texel 9.
  return texels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Rgba8 value) {
  GH_ASSERT(x >= 0 && x < width_ && y >= 0 && y < height_, "texel outside the texture");
  Rgba8& texel = texels_[static_cast<std::size_t>(y) * width_ + x];
  if (texel == value) return;
  texel = value;
  MarkChanged();
}

void Texture2D::Fill(Rgba8 value) {
  std::fill(texels_.begin(), texels_.end(), value);
  // Raises the version even if every texel already had this value.
  MarkChanged();
}

}  // namespace engine
