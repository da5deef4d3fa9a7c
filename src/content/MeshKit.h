#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace content {

// One cross-section of a loft: a rounded outline in the xy plane at height `z` of the loft's
// axis, centred on (x, y), `halfWidth` across x and `halfHeight` across y. World units.
struct LoftRing {
  float z = 0;
  float y = 0;
  float halfWidth = 0.5f;
  float halfHeight = 0.5f;
  float x = 0;
};

// A tube along local +z through its rings (given in increasing z), each outline a
// superellipse: exponent 2 is an ellipse, larger values square it off (a palm). Each end is
// closed by a rounded cap that reaches `startCap` before the first ring and `endCap` beyond the
// last one. Used for fingers, palms and the like.
struct LoftParams {
  std::vector<LoftRing> rings;
  int segments = 24;
  float exponent = 2.0f;
  float startCap = 0.1f;
  float endCap = 0.1f;
  int capRings = 4;
  std::string name = "Loft";
};

// Mesh helpers the scene templates share. Each call builds a new mesh.
class MeshKit {
 public:
  // Smooth normals; u runs around the outline, v along the axis. Needs two rings or more
  // (fewer give an empty mesh and a warning).
  static std::shared_ptr<engine::Mesh> Loft(const LoftParams& params);

  // A copy of `mesh` carried by `transform` (rotation, scale, translation): positions, normals
  // and blend-shape offsets follow, winding is kept facing outward even under a mirror.
  static std::shared_ptr<engine::Mesh> Transformed(const engine::Mesh& mesh,
                                                   const engine::Mat4& transform,
                                                   std::string name = {});

  // The matrix of a translation, then Euler angles (degrees) and scale, as a transform with
  // those local values would apply them.
  static engine::Mat4 Trs(const engine::Vec3& translation, const engine::Vec3& eulerDegrees = {},
                          const engine::Vec3& scale = {1, 1, 1});
};

}  // namespace content
