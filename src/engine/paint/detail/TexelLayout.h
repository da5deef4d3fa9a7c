#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace engine {
class Mesh;
}

namespace engine::detail {

// A texel whose centre lies in a UV triangle of the mesh, with the local-space surface
// point under that centre (used while building).
struct TexelPoint {
  float x, y, z;
  std::uint32_t texel;  // y * width + x
};

// Where the texels of a width x height texture lie on a mesh: for every texel centre that
// falls in a UV triangle (the first triangle, in index order, that holds it), the surface
// point found by barycentric interpolation of the triangle's positions. Points are sorted
// into a uniform grid of local-space cells so that a query for a box visits nearby points
// only (and a cell wholly inside or outside a sphere is settled without looking at its
// points), and stored as separate coordinate arrays so that distance tests run in SIMD lanes.
// Immutable once built; shared by every paintable texture of the same mesh and size.
class TexelLayout {
 public:
  static std::shared_ptr<const TexelLayout> Build(const Mesh& mesh, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Points by index, in cell order.
  std::size_t size() const { return texels_.size(); }
  bool empty() const { return texels_.empty(); }
  Vec3 point(std::size_t i) const { return {xs_[i], ys_[i], zs_[i]}; }
  std::uint32_t texel(std::size_t i) const { return texels_[i]; }
  const float* xs() const { return xs_.data(); }
  const float* ys() const { return ys_.data(); }
  const float* zs() const { return zs_.data(); }
  const std::uint32_t* texels() const { return texels_.data(); }
  // The point index of each texel, or -1 for a texel off the mesh.
  const std::vector<std::int32_t>& pointOfTexel() const { return pointOfTexel_; }
  // The box around the points, in local space.
  const Bounds& bounds() const { return bounds_; }

  // ---- Cells ----
  struct Cell {
    std::uint32_t begin, end;  // point indices
    Vec3 center;               // of the box around its points, local space
    float radius;              // half the diagonal of that box
  };
  std::size_t cellCount() const { return cellStart_.size() - 1; }
  Cell cell(std::size_t c) const {
    return {cellStart_[c], cellStart_[c + 1], cellCenter_[c], cellRadius_[c]};
  }

  // The cells that may hold points in the local box [lo, hi], as index ranges per axis (x
  // fastest: cell index = (z * dims(1) + y) * dims(0) + x); false when there are none.
  bool CellRange(const Vec3& lo, const Vec3& hi, int from[3], int to[3]) const {
    if (texels_.empty()) return false;
    const Vec3 bmin = bounds_.min(), bmax = bounds_.max();
    if (hi.x < bmin.x || hi.y < bmin.y || hi.z < bmin.z || lo.x > bmax.x || lo.y > bmax.y ||
        lo.z > bmax.z) {
      return false;
    }
    for (int a = 0; a < 3; ++a) {
      from[a] = CellOf(lo[a], a);
      to[a] = CellOf(hi[a], a);
    }
    return true;
  }
  int dims(int axis) const { return dims_[axis]; }

 private:
  int CellOf(float v, int axis) const {
    const int c = static_cast<int>((v - origin_[axis]) * inverseCell_[axis]);
    return std::clamp(c, 0, dims_[axis] - 1);
  }
  void SortIntoCells(std::vector<TexelPoint> unsorted);

  int width_ = 0;
  int height_ = 0;
  std::vector<float> xs_, ys_, zs_;
  std::vector<std::uint32_t> texels_;
  std::vector<std::int32_t> pointOfTexel_;
  Bounds bounds_;
  Vec3 origin_{0, 0, 0};
  Vec3 inverseCell_{1, 1, 1};
  int dims_[3] = {1, 1, 1};
  std::vector<std::uint32_t> cellStart_;  // cells + 1 entries
  std::vector<Vec3> cellCenter_;
  std::vector<float> cellRadius_;
};

}  // namespace engine::detail
