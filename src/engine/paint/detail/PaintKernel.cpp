/*
 * Lays one stroke on a texel layout, cell by cell. The stroke's local box picks candidate cells; a
 * sphere around each cell's points, measured in world units, then sorts them into missed, wholly
 * inside or partly inside, and only the last kind needs a distance per point. Painted flags go by
 * point, colours by texel index, and cellSettled remembers fully covered cells so that later
 * strokes can skip them. The caller must give fresh enough room for every point not yet painted.
 */
#include "engine/paint/detail/PaintKernel.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/paint/detail/TexelLayout.h"

namespace engine::detail {

namespace {

// Rounds to the nearest value: 0 mixed halfway to 255 is 127.5 and becomes 128. With t from 0 to 1
// the result fits a byte.
std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float t) {
  return static_cast<std::uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}

}  // namespace

// Bounds how much m can lengthen a vector. The exact factor is the square root of the largest
// eigenvalue of the Gram matrix, which is at most its trace and at most its largest absolute row
// sum. For a diagonal of 2, 1, 1 these are 6 and 4, so the result is 2.0002.
float StretchBound(const float m[9]) {
  float gram[3][3];
  float frobenius = 0;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      gram[i][j] = m[i] * m[j] + m[3 + i] * m[3 + j] + m[6 + i] * m[6 + j];
    }
    frobenius += gram[i][i];
  }
  float gershgorin = 0;
  for (int i = 0; i < 3; ++i) {
    gershgorin =
        std::max(gershgorin, std::abs(gram[i][0]) + std::abs(gram[i][1]) + std::abs(gram[i][2]));
  }
  // A hair more than the bound, so that rounding never makes it too small.
  return std::sqrt(std::min(frobenius, gershgorin)) * 1.0001f;
}

void PaintStrokeOnLayout(const TexelLayout& layout, const PaintStroke& stroke,
                         PaintTarget& target) {
  int from[3], to[3];
  if (!layout.CellRange(stroke.center - stroke.reach, stroke.center + stroke.reach, from, to)) {
    return;
  }
  // Everything the loops read is a local here: they write through byte pointers, which may
  // alias anything, and would otherwise make the compiler reload each value for every point.
  const float m00 = stroke.linear[0], m01 = stroke.linear[1], m02 = stroke.linear[2];
  const float m10 = stroke.linear[3], m11 = stroke.linear[4], m12 = stroke.linear[5];
  const float m20 = stroke.linear[6], m21 = stroke.linear[7], m22 = stroke.linear[8];
  const float cx = stroke.center.x, cy = stroke.center.y, cz = stroke.center.z;
  const float radius = stroke.radius;
  const float r2 = radius * radius;
  const float stretch = stroke.stretch;
  const float strength = stroke.strength;
  const bool cover = strength >= 1.0f;
  const Rgba8 paint = stroke.paint;
  const std::uint32_t paintBits = std::bit_cast<std::uint32_t>(paint);
  // Flag and colour share one value, so a cell settled in another colour does not match.
  const std::uint64_t settledAs = PaintTarget::kSettled | paintBits;
  const float* const xs = layout.xs();
  const float* const ys = layout.ys();
  const float* const zs = layout.zs();
  const std::uint32_t* const texelOf = layout.texels();
  Rgba8* const texels = target.texels;
  std::uint8_t* const painted = target.painted;
  std::uint64_t* const settled = target.cellSettled;
  std::uint32_t* const fresh = target.fresh;
  std::size_t freshCount = target.freshCount;
  bool anyChange = false;
  const int dimX = layout.dims(0), dimY = layout.dims(1);

  // d2 has room for one chunk; a cell of 150 points goes in runs of 64, 64 and 22.
  constexpr std::uint32_t kChunk = 64;
  float d2[kChunk];
  for (int z = from[2]; z <= to[2]; ++z) {
    for (int y = from[1]; y <= to[1]; ++y) {
      for (int x = from[0]; x <= to[0]; ++x) {
        const std::size_t c = static_cast<std::size_t>((z * dimY + y) * dimX + x);
        const TexelLayout::Cell cell = layout.cell(c);
        if (cell.begin == cell.end) continue;

        // The whole cell against the ellipsoid, by the sphere around its points.
        const float ox = cell.center.x - cx, oy = cell.center.y - cy, oz = cell.center.z - cz;
        const float wx = m00 * ox + m01 * oy + m02 * oz;
        const float wy = m10 * ox + m11 * oy + m12 * oz;
        const float wz = m20 * ox + m21 * oy + m22 * oz;
        const float dist2 = wx * wx + wy * wy + wz * wz;
        // No point of the cell lies farther than rho from the cell's centre in world units.
        const float rho = stretch * cell.radius;
        if (dist2 > (radius + rho) * (radius + rho)) continue;
        // With radius 1 and rho 0.2, cells beyond 1.2 are skipped and those within 0.8 are whole.
        // Without rho <= radius, squaring a negative difference would let cells larger than the
        // sphere pass as whole.
        const bool whole = rho <= radius && dist2 <= (radius - rho) * (radius - rho);
        if (whole && cover && settled[c] == settledAs) continue;  // nothing would change

        bool cellChanged = false;
        for (std::uint32_t base = cell.begin; base < cell.end; base += kChunk) {
          const std::uint32_t n = std::min(kChunk, cell.end - base);
          if (!whole) {
            // Distances first, in a loop that vectorises; then the paint.
            for (std::uint32_t k = 0; k < n; ++k) {
              const float dx = xs[base + k] - cx, dy = ys[base + k] - cy, dz = zs[base + k] - cz;
              const float px = m00 * dx + m01 * dy + m02 * dz;
              const float py = m10 * dx + m11 * dy + m12 * dz;
              const float pz = m20 * dx + m21 * dy + m22 * dz;
              d2[k] = px * px + py * py + pz * pz;
            }
          }
          for (std::uint32_t k = 0; k < n; ++k) {
            // d2 is filled only for partial cells, so whole must be tested first.
            if (!whole && d2[k] > r2) continue;
            const std::uint32_t i = base + k;
            const std::uint32_t t = texelOf[i];
            const Rgba8 old = texels[t];
            const Rgba8 next =
                cover ? paint
                      : Rgba8{Mix(old.r, paint.r, strength), Mix(old.g, paint.g, strength),
                              Mix(old.b, paint.b, strength), Mix(old.a, paint.a, strength)};
            if (std::bit_cast<std::uint32_t>(old) != std::bit_cast<std::uint32_t>(next)) {
              texels[t] = next;
              cellChanged = true;
            }
            // A first painting counts even when the colour already matched, so this stands apart
            // from the colour test.
            if (painted[i] == 0) {
              painted[i] = 1;
              fresh[freshCount++] = t;
            }
          }
        }
        if (whole && cover) {
          settled[c] = settledAs;
        } else if (cellChanged) {
          // A partial or translucent stroke that changed a texel may leave mixed colours, so the
          // settled mark no longer holds.
          settled[c] = 0;
        }
        anyChange = anyChange || cellChanged;
      }
    }
  }
  target.freshCount = freshCount;
  target.texelsChanged = target.texelsChanged || anyChange;
}

}  // namespace engine::detail
