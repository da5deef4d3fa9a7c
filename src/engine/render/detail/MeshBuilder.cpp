/*
 * Collects vertices in three parallel arrays and triangles as index triples into them, then hands
 * everything to a new Mesh. Vertices come first, since AddTriangleFacing reads their positions.
 */
#include "engine/render/detail/MeshBuilder.h"

namespace engine::detail {

std::uint32_t MeshBuilder::AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
  positions_.push_back(position);
  normals_.push_back(normal);
  uvs_.push_back(uv);
  return static_cast<std::uint32_t>(positions_.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

void MeshBuilder::AddTriangleFacing(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                    const Vec3& outward) {
  // The cross product gives the face's normal for the order a, b, c. If it points against outward,
  // swapping b and c flips it; a zero dot product keeps the order.
  const Vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
  if (glm::dot(n, outward) < 0) std::swap(b, c);
  AddTriangle(a, b, c);
}

void MeshBuilder::AddGridTriangles(int columns, int rows) {
  // With 2 columns a row has 3 vertices, so at(1, 1) is 4.
  const auto at = [columns](int i, int j) {
    return static_cast<std::uint32_t>(j * (columns + 1) + i);
  };
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      AddTriangle(at(i, j), at(i, j + 1), at(i + 1, j + 1));
      AddTriangle(at(i, j), at(i + 1, j + 1), at(i + 1, j));
    }
  }
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  mesh->SetGeometry(std::move(positions_), std::move(normals_), std::move(uvs_),
                    std::move(indices_));
  // A moved-from vector has an unspecified state; clearing lets the builder start again at vertex
  // 0.
  positions_.clear();
  normals_.clear();
  uvs_.clear();
  indices_.clear();
  return mesh;
}

}  // namespace engine::detail
