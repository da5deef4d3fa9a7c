/*
 * Rasterises each mesh triangle in UV space to find the surface point under each covered texel
 * centre, then groups those points into a grid of local-space cells. Build collects the points in
 * triangle order and hands them to SortIntoCells, which sizes the grid, reorders the points by
 * cell and fills the lookup tables. The cell spheres come last because they read the sorted
 * coordinate arrays through point().
 */
#include "engine/paint/detail/TexelLayout.h"

#include <cmath>

#include "engine/render/Mesh.h"

namespace engine::detail {

namespace {

constexpr int kPointsPerCell = 16;
constexpr int kMaxCellsPerAxis = 128;

}  // namespace

std::shared_ptr<const TexelLayout> TexelLayout::Build(const Mesh& mesh, int width, int height) {
  auto layout = std::make_shared<TexelLayout>();
  layout->width_ = width;
  layout->height_ = height;
  const std::size_t texelCount = static_cast<std::size_t>(width) * height;
  layout->pointOfTexel_.assign(texelCount, -1);

  const auto& positions = mesh.positions();
  const auto& uvs = mesh.uvs();
  const auto& indices = mesh.indices();
  std::vector<TexelPoint> found;
  // Without one UV per position the layout still gets built, but holds no points.
  if (uvs.size() == positions.size()) {
    std::vector<bool> taken(texelCount, false);
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
      const std::uint32_t ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
      if (ia >= positions.size() || ib >= positions.size() || ic >= positions.size()) continue;
      // In texel units, where texel (x, y) has its centre at (x + 0.5, y + 0.5).
      const Vec2 a = uvs[ia] * Vec2(width, height);
      const Vec2 b = uvs[ib] * Vec2(width, height);
      const Vec2 c = uvs[ic] * Vec2(width, height);
      const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
      if (std::abs(area) < 1e-9f) continue;  // the rim and underside of a nail: no texels
      // The signed area stays in the divisor, so the weights come out positive inside a triangle
      // of either winding.
      const float inv = 1.0f / area;
      // The half texel turns coordinates into centre indices, rounded outwards: a minimum of 2.3
      // gives 1 and a maximum of 5.7 gives 6. The weight test below drops the extra centres.
      const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}) - 0.5f)));
      const int x1 =
          std::min(width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}) - 0.5f)));
      const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}) - 0.5f)));
      const int y1 =
          std::min(height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}) - 0.5f)));
      // Inclusive edges, first triangle wins: a centre on a shared edge goes to one of them.
      constexpr float kEdge = -1e-5f;
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          const Vec2 p{x + 0.5f, y + 0.5f};
          const float wa = ((b.x - p.x) * (c.y - p.y) - (c.x - p.x) * (b.y - p.y)) * inv;
          const float wb = ((c.x - p.x) * (a.y - p.y) - (a.x - p.x) * (c.y - p.y)) * inv;
          const float wc = 1.0f - wa - wb;
          if (wa < kEdge || wb < kEdge || wc < kEdge) continue;
          const std::size_t texel = static_cast<std::size_t>(y) * width + x;
          if (taken[texel]) continue;
          taken[texel] = true;
          const Vec3 s = wa * positions[ia] + wb * positions[ib] + wc * positions[ic];
          found.push_back({s.x, s.y, s.z, static_cast<std::uint32_t>(texel)});
        }
      }
    }
  }
  layout->SortIntoCells(std::move(found));
  return layout;
}

void TexelLayout::SortIntoCells(std::vector<TexelPoint> unsorted) {
  // One empty cell keeps cellCount() at 1; with no entries in cellStart_ its subtraction would
  // wrap around.
  if (unsorted.empty()) {
    cellStart_.assign(2, 0);
    cellCenter_.assign(1, Vec3{0, 0, 0});
    cellRadius_.assign(1, 0.0f);
    return;
  }
  Vec3 lo{unsorted[0].x, unsorted[0].y, unsorted[0].z};
  Vec3 hi = lo;
  for (const TexelPoint& p : unsorted) {
    lo = glm::min(lo, Vec3{p.x, p.y, p.z});
    hi = glm::max(hi, Vec3{p.x, p.y, p.z});
  }
  bounds_ = Bounds((lo + hi) * 0.5f, hi - lo);
  origin_ = lo;

  // Cells about kPointsPerCell points each; flat shapes (a nail) get one cell across their
  // thin axis.
  const Vec3 extent = hi - lo;
  // The floor keeps the cell size above zero when all points coincide, so the divisions below stay
  // defined.
  const float largest = std::max({extent.x, extent.y, extent.z, 1e-6f});
  const std::size_t wanted = std::max<std::size_t>(1, unsorted.size() / kPointsPerCell);
  float cell = largest;
  const auto cellsFor = [&](float size) {
    std::size_t n = 1;
    for (int a = 0; a < 3; ++a) {
      n *= static_cast<std::size_t>(
          std::clamp(static_cast<int>(std::ceil(extent[a] / size)), 1, kMaxCellsPerAxis));
    }
    return n;
  };
  // Shrinks the cell until the grid has enough cells. For 1600 points on a flat 1 x 1 square, 100
  // are wanted; 14 steps bring the size to about 0.103, giving 10 x 10 x 1. The step limit ends
  // the search when the per-axis cap keeps the count short.
  for (int i = 0; i < 64 && cellsFor(cell) < wanted; ++i) cell *= 0.85f;
  for (int a = 0; a < 3; ++a) {
    dims_[a] = std::clamp(static_cast<int>(std::ceil(extent[a] / cell)), 1, kMaxCellsPerAxis);
    // A flat axis gets factor 0, which puts every coordinate in cell 0 without dividing by zero.
    inverseCell_[a] = extent[a] > 0 ? dims_[a] / extent[a] : 0.0f;
  }

  // Counting sort by cell, x fastest.
  const std::size_t cells = static_cast<std::size_t>(dims_[0]) * dims_[1] * dims_[2];
  std::vector<std::uint32_t> cellOf(unsorted.size());
  cellStart_.assign(cells + 1, 0);
  for (std::size_t i = 0; i < unsorted.size(); ++i) {
    const TexelPoint& p = unsorted[i];
    const int c = (CellOf(p.z, 2) * dims_[1] + CellOf(p.y, 1)) * dims_[0] + CellOf(p.x, 0);
    cellOf[i] = static_cast<std::uint32_t>(c);
    ++cellStart_[c + 1];
  }
  // Counts were stored one slot ahead, so the running sum yields start offsets: counts 2, 0, 3
  // become 0, 2, 2, 5.
  for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  // A separate copy serves as write cursors, leaving cellStart_ intact for the cell ranges.
  std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
  xs_.resize(unsorted.size());
  ys_.resize(unsorted.size());
  zs_.resize(unsorted.size());
  texels_.resize(unsorted.size());
  for (std::size_t i = 0; i < unsorted.size(); ++i) {
    const std::uint32_t slot = next[cellOf[i]]++;
    const TexelPoint& p = unsorted[i];
    xs_[slot] = p.x;
    ys_[slot] = p.y;
    zs_[slot] = p.z;
    texels_[slot] = p.texel;
    pointOfTexel_[p.texel] = static_cast<std::int32_t>(slot);
  }

  cellCenter_.assign(cells, Vec3{0, 0, 0});
  cellRadius_.assign(cells, 0.0f);
  for (std::size_t c = 0; c < cells; ++c) {
    // An empty cell has no first point to read; for a trailing one the index would be past the
    // end.
    if (cellStart_[c] == cellStart_[c + 1]) continue;
    Vec3 cmin = point(cellStart_[c]), cmax = cmin;
    for (std::uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i) {
      cmin = glm::min(cmin, point(i));
      cmax = glm::max(cmax, point(i));
    }
    cellCenter_[c] = (cmin + cmax) * 0.5f;
    cellRadius_[c] = glm::length(cmax - cmin) * 0.5f;
  }
}

}  // namespace engine::detail
