#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine::detail {

// Accumulates vertices and triangles for the procedural meshes.
class MeshBuilder {
 public:
  std::uint32_t AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Adds the triangle wound so that its face looks along `outward`.
  void AddTriangleFacing(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward);
  // Two triangles for each quad of a grid of (columns + 1) x (rows + 1) vertices added row by
  // row, x fastest, from vertex 0, wound to face +y when columns run along +x and rows along +z.
  void AddGridTriangles(int columns, int rows);

  std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(positions_.size()); }
  const Vec3& position(std::uint32_t i) const { return positions_[i]; }

  std::shared_ptr<Mesh> Build(std::string name);

 private:
  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine::detail
