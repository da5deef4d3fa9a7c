/*
 * Builds the pieces that scene templates are put together from: box surfaces, markers, drawn
 * meshes and the paint on a nail. The first three hang a new child under the given parent, while
 * the nail paint goes onto the object itself. Each returns a raw pointer to the new part, which a
 * template can store in its view controller.
 */
#include "content/BoardParts.h"

#include <cmath>
#include <utility>

#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace content {

engine::BoxCollider* BoardParts::AddSurface(engine::GameObject& parent, std::string name, float x,
                                            float width, SurfacePoint a, SurfacePoint b,
                                            Surface kind) {
  constexpr float depth = 0.4f;
  // The box's own +z runs from the lower-z end to the higher-z end; a pitch about x lays it
  // along the ramp, and the box hangs `depth` below its top face.
  if (a.z > b.z) std::swap(a, b);
  // After the swap dz is not negative, so the pitch stays within 90 degrees either way and the box
  // keeps its top face up. Without it, ends given far to near would turn the box over. For a ramp
  // from (z 2, y 0.5) to (z -2, y 0.15), the swap gives dz 4 and dy 0.35, a pitch of about -5
  // degrees.
  const float dz = b.z - a.z;
  const float dy = b.y - a.y;
  const float length = std::hypot(dz, dy);
  const float pitch = std::atan2(-dy, dz);  // radians; a positive x rotation lowers +z
  const engine::Vec3 up{0, std::cos(pitch), std::sin(pitch)};
  const engine::Vec3 topMiddle{x, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};

  engine::GameObject* child = parent.CreateChild(std::move(name));
  child->SetLayer(
      engine::LayerMask::NameToLayer(kind == Surface::Landing ? "Paintboard" : "PlatformBlock"));
  // The centre goes half the depth down along the tilted normal, not straight down. This keeps the
  // top face on the line from a to b on a ramp as well.
  child->transform().SetLocalPosition(topMiddle - up * (depth * 0.5f));
  child->transform().SetLocalEulerAngles({pitch * engine::math::kRadToDeg, 0, 0});
  auto* box = child->AddComponent<engine::BoxCollider>();
  box->SetSize({width, depth, length});
  return box;
}

engine::Transform* BoardParts::AddMarker(engine::GameObject& parent, std::string name,
                                         const engine::Vec3& localPosition) {
  engine::GameObject* child = parent.CreateChild(std::move(name));
  child->transform().SetLocalPosition(localPosition);
  return &child->transform();
}

engine::MeshRenderer* BoardParts::AddRenderer(engine::GameObject& parent, std::string name,
                                              std::shared_ptr<engine::Mesh> mesh,
                                              std::shared_ptr<engine::Material> material,
                                              const engine::Vec3& localPosition,
                                              const engine::Vec3& localEuler) {
  engine::GameObject* child = parent.CreateChild(std::move(name));
  child->transform().SetLocalPosition(localPosition);
  child->transform().SetLocalEulerAngles(localEuler);
  return child->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

engine::ChangeCounter* BoardParts::AddNailPaint(engine::GameObject& nail) {
  nail.AddComponent<engine::PaintableTexture>(
      engine::PaintableTexture::Options{.width = 100, .height = 100});
  return nail.AddComponent<engine::ChangeCounter>();
}

}  // namespace content
