#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a mesh with a material at its object's transform. It is drawn (listed in the
// RenderRegistry) while it is enabled on an active object.
//
// Materials: the renderer starts with a shared material. material() gives it its own copy on
// first use, and from then on it draws with that copy: later calls return the same copy and
// the material it was copied from stays as it was. A property block tints single values (the
// "_Color" colour multiplies the material's) for this renderer alone, without any copy.
class MeshRenderer : public Component {
 public:
  MeshRenderer();
  explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = {});
  ~MeshRenderer() override;

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  virtual void SetMesh(std::shared_ptr<Mesh> mesh);

  // The material this renderer draws with (its own copy once material() made one); may be
  // empty.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  // Draws with `material` from now on; an own copy made earlier is dropped.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of its material, made on the first call (a default material
  // when it has none). Valid while the renderer lives and keeps it (SetSharedMaterial
  // replaces it).
  Material* material();
  bool hasOwnMaterial() const { return ownsMaterial_; }

  // Copies this renderer's property block into `block` (empty when none was set).
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  // The colour it is drawn with: the material's colour (white without a material) times the
  // property block's "_Color" (white when not set), channel by channel, alpha too. Renderers
  // on one white material thus show exactly their block colours.
  Color drawnColor() const;

  // The mesh's box in local space (of what is drawn, for a deforming renderer).
  virtual Bounds localBounds() const;
  // The world axis-aligned box around the drawn mesh under the object's transform (position,
  // rotation and non-uniform scale of the object and its parents). A renderer without a mesh
  // gives a point at the object's position.
  Bounds bounds() const;

  bool isVisible() const { return isActiveAndEnabled() && mesh_ != nullptr; }

  // ---- What to upload and draw ----
  // Positions and normals to draw: the mesh's own, or the deformed ones of a skinned
  // renderer. Valid until the next change of the mesh or of a blend-shape weight.
  virtual const std::vector<Vec3>& drawnPositions() const;
  virtual const std::vector<Vec3>& drawnNormals() const;
  // Grows whenever drawnPositions or drawnNormals change.
  virtual std::uint64_t geometryVersion() const;
  // True when the drawn geometry belongs to this renderer rather than to the shared mesh.
  virtual bool deforms() const { return false; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  MaterialPropertyBlock block_;
};

}  // namespace engine
