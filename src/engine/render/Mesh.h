#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

// A morph target: per-vertex offsets that a skinned renderer adds to the mesh, scaled by its
// weight (0..100). Both arrays have one entry per vertex of the mesh (normals may be empty:
// the shape then leaves normals alone).
struct BlendShape {
  std::string name;
  std::vector<Vec3> deltaPositions;
  std::vector<Vec3> deltaNormals;
};

// Triangle geometry in local space (world units): positions, unit normals, texture
// coordinates and an index list of counter-clockwise triangles (seen from the side the
// normals face). Setting positions recomputes the local bounds; every change bumps the
// version so a renderer knows when to upload again. Shared between renderers through
// std::shared_ptr; id() is unique for the life of the process.
class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string name);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

  const std::vector<Vec3>& positions() const { return positions_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Vec2>& uvs() const { return uvs_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<BlendShape>& blendShapes() const { return blendShapes_; }

  std::size_t vertexCount() const { return positions_.size(); }
  std::size_t triangleCount() const { return indices_.size() / 3; }

  void SetPositions(std::vector<Vec3> positions);
  void SetNormals(std::vector<Vec3> normals);
  void SetUVs(std::vector<Vec2> uvs);
  void SetIndices(std::vector<std::uint32_t> indices);
  // Sets everything at once (one version step).
  void SetGeometry(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
                   std::vector<std::uint32_t> indices);
  void AddBlendShape(BlendShape shape);
  // Index of the blend shape with this name, or -1.
  int FindBlendShape(std::string_view name) const;

  // Smooth normals from the triangles (area weighted), for meshes built without them.
  void RecalculateNormals();

  // The box around the positions, in local space; empty (zero size at the origin) for a mesh
  // without vertices.
  const Bounds& localBounds() const { return bounds_; }

  // Empty when the arrays agree with each other and every index names a vertex; otherwise a
  // description of the first problem found.
  std::string Validate() const;

 private:
  void Changed() { ++version_; }
  void RecalculateBounds();

  std::string name_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<std::uint32_t> indices_;
  std::vector<BlendShape> blendShapes_;
  Bounds bounds_;
};

}  // namespace engine
