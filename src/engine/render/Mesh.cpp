/*
 * Stores triangle geometry and derives the bounds and smooth normals from it. The setters keep
 * what they are given without checking it, so the arrays may disagree between two calls; Validate
 * reports that and changes nothing. Each change of geometry ends in Changed(), after the data and
 * bounds are in place.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>

namespace engine {

namespace {
// Atomic, so meshes constructed on different threads still draw different numbers. Counting starts
// at 1.
std::atomic<std::uint64_t> gNextMeshId{1};
}

Mesh::Mesh() : Mesh(std::string()) {}

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(gNextMeshId++) {}

void Mesh::SetPositions(std::vector<Vec3> positions) {
  positions_ = std::move(positions);
  RecalculateBounds();
  Changed();
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
  normals_ = std::move(normals);
  Changed();
}

void Mesh::SetUVs(std::vector<Vec2> uvs) {
  uvs_ = std::move(uvs);
  Changed();
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices) {
  indices_ = std::move(indices);
  Changed();
}

void Mesh::SetGeometry(std::vector<Vec3> positions, std::vector<Vec3> normals,
                       std::vector<Vec2> uvs, std::vector<std::uint32_t> indices) {
  positions_ = std::move(positions);
  normals_ = std::move(normals);
  uvs_ = std::move(uvs);
  indices_ = std::move(indices);
  // The bounds depend on positions alone, which is why the setters for normals, UVs and indices
  // leave them as they are.
  RecalculateBounds();
  Changed();
}

void Mesh::AddBlendShape(BlendShape shape) {
  blendShapes_.push_back(std::move(shape));
  Changed();
}

// Names are not checked for duplicates when shapes are added; the first one added is found.
int Mesh::FindBlendShape(std::string_view name) const {
  for (std::size_t i = 0; i < blendShapes_.size(); ++i) {
    if (blendShapes_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Sums the face normals at each vertex, then normalises. Triangles are smoothed together only
// where they share a vertex index; vertices duplicated at a seam or hard edge keep separate
// normals.
void Mesh::RecalculateNormals() {
  std::vector<Vec3> normals(positions_.size(), Vec3{0, 0, 0});
  // Testing t + 2 skips an incomplete last triple and also copes with an empty list, where size()
  // - 2 would wrap around.
  for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
    const std::uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    if (a >= positions_.size() || b >= positions_.size() || c >= positions_.size()) continue;
    // The cross product's length is twice the area: larger triangles weigh more.
    const Vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    const float len = glm::length(n);
    // A vertex that no triangle uses, or whose triangles have no area, would divide by zero; it
    // gets straight up instead.
    n = len > 1e-12f ? n / len : Vec3{0, 1, 0};
  }
  normals_ = std::move(normals);
  Changed();
}

void Mesh::RecalculateBounds() { bounds_ = Bounds::Around(positions_); }

std::string Mesh::Validate() const {
  const std::size_t n = positions_.size();
  // Empty normals or UVs count as absent, not as a mismatch.
  if (!normals_.empty() && normals_.size() != n) return "normal count differs from vertex count";
  if (!uvs_.empty() && uvs_.size() != n) return "uv count differs from vertex count";
  if (indices_.size() % 3 != 0) return "index count is not a multiple of 3";
  for (std::size_t i = 0; i < indices_.size(); ++i) {
    if (indices_[i] >= n) {
      return "index " + std::to_string(i) + " names vertex " + std::to_string(indices_[i]) +
             " of " + std::to_string(n);
    }
  }
  for (const BlendShape& shape : blendShapes_) {
    if (shape.deltaPositions.size() != n) {
      return "blend shape '" + shape.name + "' has " + std::to_string(shape.deltaPositions.size()) +
             " position deltas for " + std::to_string(n) + " vertices";
    }
    if (!shape.deltaNormals.empty() && shape.deltaNormals.size() != n) {
      return "blend shape '" + shape.name + "' has a wrong number of normal deltas";
    }
  }
  for (const Vec3& p : positions_) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      return "a position is not finite";
    }
  }
  return {};
}

}  // namespace engine
