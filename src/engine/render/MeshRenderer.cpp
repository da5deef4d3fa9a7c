/*
 * Works out what a renderer draws: its material or private copy, its tinted colour, its geometry
 * and its world box. It also keeps the renderer listed in the RenderRegistry between OnEnable and
 * OnDisable. The virtual geometry methods here pass on the mesh's own data, with empty results
 * when there is no mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/app/Engine.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Lets the drawn arrays be returned by reference even without a mesh.
const std::vector<Vec3> kNoVertices;
}

MeshRenderer::MeshRenderer() = default;

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)), material_(std::move(material)) {}

MeshRenderer::~MeshRenderer() {
  if (RenderRegistry* registry = Engine::Find<RenderRegistry>()) registry->Remove(*this);
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // Even if the material passed in is the earlier private copy, it now counts as shared, and the
  // next material() call copies it again.
  ownsMaterial_ = false;
}

Material* MeshRenderer::material() {
  if (!ownsMaterial_) {
    if (material_) {
      // Copied before material_ is replaced, so other holders of the shared material see no
      // change. "Red" becomes "Red (Instance)".
      auto copy = std::make_shared<Material>(*material_);
      copy->SetName(material_->name() + " (Instance)");
      material_ = std::move(copy);
    } else {
      material_ = Material::Make({.name = "Default (Instance)"});
    }
    ownsMaterial_ = true;
  }
  return material_.get();
}

Color MeshRenderer::drawnColor() const {
  const Color base = material_ ? material_->color() : Color::White();
  const std::optional<Color> tint = block_.GetColor(MaterialPropertyBlock::kColor);
  if (!tint) return base;
  // Base (1, 0.5, 0) with tint (0.5, 0.5, 1) gives (0.5, 0.25, 0).
  return {base.r * tint->r, base.g * tint->g, base.b * tint->b, base.a * tint->a};
}

Bounds MeshRenderer::localBounds() const { return mesh_ ? mesh_->localBounds() : Bounds(); }

Bounds MeshRenderer::bounds() const {
  // A virtual call, so a deforming renderer's own box is the one transformed.
  const Bounds local = localBounds();
  return Bounds::Transformed(transform().localToWorldMatrix(), local.center, local.size());
}

const std::vector<Vec3>& MeshRenderer::drawnPositions() const {
  return mesh_ ? mesh_->positions() : kNoVertices;
}

const std::vector<Vec3>& MeshRenderer::drawnNormals() const {
  return mesh_ ? mesh_->normals() : kNoVertices;
}

std::uint64_t MeshRenderer::geometryVersion() const { return mesh_ ? mesh_->version() : 0; }

void MeshRenderer::OnEnable() {
  if (Engine::TryCurrent()) Engine::Get<RenderRegistry>().Add(*this);
}

void MeshRenderer::OnDisable() {
  if (RenderRegistry* registry = Engine::Find<RenderRegistry>()) registry->Remove(*this);
}

}  // namespace engine
