#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class BoxCollider;
class ChangeCounter;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace content {

// A point on a board's walking line: z along the board, y the height of its top. World units
// in the space of the object the parts are added to.
struct SurfacePoint {
  float z = 0;
  float y = 0;
};

// Small builders the scene templates share.
class BoardParts {
 public:
  // A child on the "Paintboard" layer with a box collider whose top face runs straight from
  // `a` to `b` (a ramp when their heights differ), `width` wide around `x` and `depth` thick
  // below that face. Returns the collider.
  static engine::BoxCollider* AddSurface(engine::GameObject& parent, std::string name, float x,
                                         float width, SurfacePoint a, SurfacePoint b,
                                         float depth = 0.4f);

  // An empty child at a local position, used as a marker.
  static engine::Transform* AddMarker(engine::GameObject& parent, std::string name,
                                      const engine::Vec3& localPosition);

  // A child drawing `mesh` with the shared `material` at a local position and Euler angles.
  static engine::MeshRenderer* AddRenderer(engine::GameObject& parent, std::string name,
                                           std::shared_ptr<engine::Mesh> mesh,
                                           std::shared_ptr<engine::Material> material,
                                           const engine::Vec3& localPosition = {0, 0, 0},
                                           const engine::Vec3& localEuler = {0, 0, 0});

  // The paint layer of a nail on `nail` (the object drawing the nail): a 100 x 100 texture
  // on the nail mesh's UVs and a counter whose mask is all of its 10000 texels. Returns the
  // counter.
  static engine::ChangeCounter* AddNailPaint(engine::GameObject& nail);
};

}  // namespace content
