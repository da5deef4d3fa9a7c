#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// Sizes are world units, angles degrees. Every shape is centred on its local origin unless
// its comment says otherwise; out-of-range values (segments below the minimum, sizes at or
// below zero) are logged and replaced by the nearest sensible value.

// A flat rectangle in the xz plane facing +y; u grows with x, v with z.
struct PlaneParams {
  Vec2 size{1, 1};  // x, z
  int segmentsX = 1;
  int segmentsZ = 1;
};

// Six faces with their own normals. The texture is an atlas of 3 x 2 cells, one per face:
// bottom row +x, -x, +y; top row -y, +z, -z.
struct BoxParams {
  Vec3 size{1, 1, 1};
};

// u runs around the y axis, v from the bottom pole (0) to the top pole (1).
struct SphereParams {
  float radius = 0.5f;
  int segments = 24;  // around
  int rings = 12;     // pole to pole, at least 3
};

// Upright along y. Side and caps share one u around the axis; v runs along the outline from
// the bottom centre, across the bottom cap, up the side and across the top cap.
struct CylinderParams {
  float radius = 0.5f;
  float height = 2.0f;
  int segments = 24;
};

// Upright along y; `height` is the whole length, the two hemispheres included.
struct CapsuleParams {
  float radius = 0.5f;
  float height = 2.0f;
  int segments = 24;
  int capRings = 6;  // rings of each hemisphere
};

// Base at y = -height/2, apex at +height/2.
struct ConeParams {
  float radius = 0.5f;
  float height = 1.0f;
  int segments = 24;
};

// The nail plate: a rounded rectangle (width along x, length along z) standing on y = 0,
// `thickness` high at its rim and domed across its width by `dome`. Its top surface alone
// covers the whole UV square (u across the width, v along the length), so every texel of a
// paint texture lies on the visible top; the rim and the underside map onto degenerate
// (zero-area) spots of that square and take the colour of the edge texels.
struct NailParams {
  float width = 1.0f;
  float length = 1.4f;
  float cornerRadius = 0.35f;
  float thickness = 0.06f;
  float dome = 0.08f;
  int segmentsX = 16;
  int segmentsZ = 20;
};

// A five-pointed star in the xy plane, one point up (+y), extruded along z by `depth`.
// Front (+z) and back faces map the star onto the UV square (the back mirrored so that it
// reads the same from behind); the sides map along the outline.
struct StarParams {
  float outerRadius = 0.5f;
  float innerRadius = 0.2f;
  float depth = 0.15f;
};

// A polish bottle standing on y = 0: a cylindrical body with a rounded bottom edge, a smooth
// shoulder narrowing to the neck, and a flat top.
struct BottleParams {
  float bodyRadius = 0.5f;
  float bodyHeight = 0.8f;
  float shoulderHeight = 0.25f;
  float neckRadius = 0.18f;
  float neckHeight = 0.3f;
  float edgeRadius = 0.06f;  // rounding of the bottom edge
  int segments = 32;
};

// One point of a lathe outline: distance from the y axis and height. A sharp point splits
// the normals of the segments on either side (a crease); otherwise they are averaged. A
// non-zero `normal` (radial, y) is used as is at a smooth point.
struct LathePoint {
  float radius = 0;
  float y = 0;
  bool sharp = false;
  Vec2 normal{0, 0};
};

// Bends a mesh standing along y around the x axis: the part between `baseY` and
// `baseY + length` curls into a circular arc of `angle` degrees (towards +z for a positive
// angle), what lies above turns rigidly with the arc's end, what lies below stays.
struct BendParams {
  std::string name = "Bend";
  float baseY = 0.0f;
  float length = 1.0f;
  float angle = 90.0f;
};

// Procedural meshes with normals and UVs. Each call builds a new mesh.
class Meshes {
 public:
  static std::shared_ptr<Mesh> Plane(const PlaneParams& params = {});
  static std::shared_ptr<Mesh> Box(const BoxParams& params = {});
  static std::shared_ptr<Mesh> Sphere(const SphereParams& params = {});
  static std::shared_ptr<Mesh> Cylinder(const CylinderParams& params = {});
  static std::shared_ptr<Mesh> Capsule(const CapsuleParams& params = {});
  static std::shared_ptr<Mesh> Cone(const ConeParams& params = {});
  static std::shared_ptr<Mesh> Nail(const NailParams& params = {});
  static std::shared_ptr<Mesh> Star(const StarParams& params = {});
  static std::shared_ptr<Mesh> Bottle(const BottleParams& params = {});

  // A surface of revolution about the y axis of an outline given bottom to top (the outline
  // may start and end on the axis to close the shape). u runs around the axis, v along the
  // outline by its length. At least two points; `segments` at least 3.
  static std::shared_ptr<Mesh> Lathe(std::span<const LathePoint> outline, int segments,
                                     std::string name = "Lathe");

  // Adds a blend shape that bends `mesh` (see BendParams); weight 100 is the full bend.
  // Returns the new shape's index.
  static int AddBend(Mesh& mesh, const BendParams& params = {});
};

}  // namespace engine
