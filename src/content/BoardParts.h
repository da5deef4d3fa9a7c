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
  // How far before a nail's near edge a board's start (the point every hop is aimed at) lies.
  // A hop carries the brush about 6% of its length plus 0.4 past the point it is aimed at (at
  // the hop speed of 8, rising at gravity 10 and falling at 15, onto a surface as high as the
  // one it left). Aimed this far before the nail, it comes down within a quarter of a unit of
  // the nail's near edge, whether it left the last board over its far end or, steered away
  // early, off its side anywhere along its walking surface. World units.
  static constexpr float kAimBeforeNail = 0.93f;

  // What a board's surface is for.
  enum class Surface {
    // Where a hop comes down and the brush walks and paints: on the "Paintboard" layer, which
    // the hop's contact ray looks for.
    Landing,
    // Only solid: on the "PlatformBlock" layer, which the brush held down to paint rests on
    // (as on the platform blocks) but a hop flies over.
    Solid,
  };

  // A child with a box collider whose top face runs straight from `a` to `b` (a ramp when
  // their heights differ), `width` wide around `x` and 0.4 thick below that face, on the layer
  // of its kind. Returns the collider.
  static engine::BoxCollider* AddSurface(engine::GameObject& parent, std::string name, float x,
                                         float width, SurfacePoint a, SurfacePoint b,
                                         Surface kind = Surface::Landing);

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
