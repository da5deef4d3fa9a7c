#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/render/Texture2D.h"

namespace engine::detail {

class TexelLayout;

// One paint call on one texture, in the texture's local space: a point p is within reach
// when |linear * (p - center)| <= radius (world units).
struct PaintStroke {
  float linear[9];  // local-to-world without the translation, row-major
  float stretch;    // at least the largest factor by which `linear` lengthens a vector
  Vec3 center;
  Vec3 reach;  // half-extents of the local box around the ellipsoid in reach
  float radius;
  Rgba8 paint;
  float strength;  // 0..1
};

// What the stroke writes to. A cell is "settled" (kSettled | colour bits) when each of its
// points carries exactly that colour and is painted, so a later stroke of that colour that
// covers the whole cell can pass it by.
struct PaintTarget {
  static constexpr std::uint64_t kSettled = 1ull << 32;

  Rgba8* texels;
  std::uint8_t* painted;       // by point
  std::uint64_t* cellSettled;  // by cell
  std::uint32_t* fresh;        // texels painted for the first time, appended
  std::size_t freshCount = 0;
  bool texelsChanged = false;
};

// Paints every point of `layout` within the stroke's reach.
void PaintStrokeOnLayout(const TexelLayout& layout, const PaintStroke& stroke, PaintTarget& target);

// The stretch bound for a linear map (row-major 3x3): the smaller of its Frobenius norm and
// the Gershgorin bound on the largest eigenvalue of its Gram matrix.
float StretchBound(const float linear[9]);

}  // namespace engine::detail
