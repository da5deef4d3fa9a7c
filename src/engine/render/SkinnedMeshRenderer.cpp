/*
 * Blends a mesh's shapes on the CPU into its own copy of positions and normals, leaving the shared
 * mesh untouched. Work is lazy: setters only mark the result dirty, and the getters for bounds,
 * vertices and version call Deform, which rebuilds it if needed. SyncWithMesh runs before weights
 * are used, so that they match the mesh's current shapes.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;

SkinnedMeshRenderer::SkinnedMeshRenderer(std::shared_ptr<Mesh> mesh,
                                         std::shared_ptr<Material> material)
    : MeshRenderer(std::move(mesh), std::move(material)) {}

void SkinnedMeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
  MeshRenderer::SetMesh(std::move(mesh));
  SyncWithMesh();
}

void SkinnedMeshRenderer::SyncWithMesh() const {
  // A new mesh, or the same one edited: weights follow its shapes, kept by index.
  const Mesh* m = mesh().get();
  const std::uint64_t id = m ? m->id() : 0;
  const std::uint64_t version = m ? m->version() : 0;
  // The id tells meshes apart and the version tells edits of one mesh apart; both must match to
  // skip the work.
  if (id == meshId_ && version == meshVersion_) return;
  meshId_ = id;
  meshVersion_ = version;
  // Added shapes start at weight 0 and surplus weights are dropped; going from 3 shapes to 5 keeps
  // the first three weights.
  weights_.resize(m ? m->blendShapes().size() : 0, 0.0f);
  dirty_ = true;
}

int SkinnedMeshRenderer::blendShapeCount() const {
  SyncWithMesh();
  return static_cast<int>(weights_.size());
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  SyncWithMesh();
  if (index < 0 || index >= static_cast<int>(weights_.size())) {
    Log::Warning("SetBlendShapeWeight: no blend shape " + std::to_string(index) + " on " +
                 (gameObject() ? gameObject()->name() : std::string("a detached renderer")));
    return;
  }
  // Clamping comes before the comparison, so asking for 120 when the weight is already 100 causes
  // no rebuild.
  const float w = std::clamp(weight, 0.0f, 100.0f);
  if (weights_[index] == w) return;
  weights_[index] = w;
  dirty_ = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  SyncWithMesh();
  if (index < 0 || index >= static_cast<int>(weights_.size())) return 0.0f;
  return weights_[index];
}

void SkinnedMeshRenderer::Deform() const {
  SyncWithMesh();
  if (!dirty_) return;
  dirty_ = false;
  // Goes up once per rebuild, however many weights changed since the last one.
  ++version_;
  const Mesh* m = mesh().get();
  if (m == nullptr) {
    positions_.clear();
    normals_.clear();
    bounds_ = Bounds();
    return;
  }
  // Starts again from the undeformed mesh, so repeated rebuilds do not pile up offsets.
  positions_ = m->positions();
  normals_ = m->normals();
  bool bentNormals = false;
  const auto& shapes = m->blendShapes();
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    // A weight of 50 gives 0.5, so a delta of 2 units moves its vertex by 1; shapes add up.
    const float w = weights_[s] / 100.0f;
    if (w == 0.0f) continue;
    const BlendShape& shape = shapes[s];
    // A shape may hold fewer deltas than the mesh has vertices; the remaining vertices stay put.
    const std::size_t n = std::min(positions_.size(), shape.deltaPositions.size());
    for (std::size_t i = 0; i < n; ++i) positions_[i] += w * shape.deltaPositions[i];
    const std::size_t nn = std::min(normals_.size(), shape.deltaNormals.size());
    for (std::size_t i = 0; i < nn; ++i) normals_[i] += w * shape.deltaNormals[i];
    bentNormals = bentNormals || nn > 0;
  }
  // Normals are rescaled once after all shapes are summed, and left as the mesh has them if no
  // shape touched them.
  if (bentNormals) {
    for (Vec3& n : normals_) {
      const float len = glm::length(n);
      // A normal cancelled out to almost nothing has no direction, and dividing by its length
      // would blow up.
      if (len > 1e-12f) n /= len;
    }
  }
  bounds_ = Bounds::Around(positions_);
}

Bounds SkinnedMeshRenderer::localBounds() const {
  Deform();
  return bounds_;
}

const std::vector<Vec3>& SkinnedMeshRenderer::drawnPositions() const {
  Deform();
  return positions_;
}

const std::vector<Vec3>& SkinnedMeshRenderer::drawnNormals() const {
  Deform();
  return normals_;
}

// Rebuilds first, so the number returned already covers pending weight or mesh changes.
std::uint64_t SkinnedMeshRenderer::geometryVersion() const {
  Deform();
  return version_;
}

}  // namespace engine
