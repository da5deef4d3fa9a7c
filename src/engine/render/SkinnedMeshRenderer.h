#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine {

// A mesh renderer whose mesh deforms by blend shapes. Weights run from 0 (no effect) to 100
// (the shape's full offsets); the deformed positions and normals are computed on the CPU,
// once after any weight changed, when they are next asked for.
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  SkinnedMeshRenderer();
  explicit SkinnedMeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = {});

  void SetMesh(std::shared_ptr<Mesh> mesh) override;

  int blendShapeCount() const;
  // Clamped to 0..100. An index the mesh has no shape for is logged and ignored.
  void SetBlendShapeWeight(int index, float weight);
  // 0 for an index without a shape.
  float GetBlendShapeWeight(int index) const;

  Bounds localBounds() const override;
  const std::vector<Vec3>& drawnPositions() const override;
  const std::vector<Vec3>& drawnNormals() const override;
  std::uint64_t geometryVersion() const override;
  bool deforms() const override { return true; }

 private:
  void SyncWithMesh() const;
  void Deform() const;

  mutable std::vector<float> weights_;
  mutable std::vector<Vec3> positions_;
  mutable std::vector<Vec3> normals_;
  mutable Bounds bounds_;
  mutable bool dirty_ = true;
  mutable std::uint64_t version_ = 1;
  mutable std::uint64_t meshId_ = 0;
  mutable std::uint64_t meshVersion_ = 0;
};

}  // namespace engine
