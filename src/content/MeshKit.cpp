/*
 * Builds rounded tube meshes from cross-section rings, and bakes a placement matrix into copies of
 * existing meshes. Loft first widens its ring list through WithCaps, then joins neighbouring rings
 * with quads and closes each end with a fan to a pole. Transformed leaves its source untouched and
 * carries positions, normals, winding and blend shapes together, so the copy is lit and morphs as
 * the source would under that matrix. Trs makes the matrices callers pass to it.
 */
#include "content/MeshKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"

namespace content {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;

namespace {

// std::pow gives NaN for a negative base with a fractional exponent, so the power is taken of the
// size and the sign put back.
float SignedPow(float v, float p) { return std::copysign(std::pow(std::abs(v), p), v); }

// The ring list with the cap rings added at both ends (each cap ring a shrunken copy of the
// end ring, on a quarter ellipse), so that the two poles close a rounded end.
std::vector<LoftRing> WithCaps(const LoftParams& params) {
  const std::vector<LoftRing>& rings = params.rings;
  // With a count of 1 neither loop below adds a ring, and the pole alone closes the end as a cone.
  const int capRings = std::max(params.capRings, 1);
  std::vector<LoftRing> out;
  const auto shrunk = [](const LoftRing& ring, float scale, float z) {
    LoftRing r = ring;
    r.halfWidth *= scale;
    r.halfHeight *= scale;
    r.z = z;
    return r;
  };
  if (params.startCap > 0) {
    // Counts down so that z keeps rising through the list. With 4 cap rings and a cap of 0.1, k =
    // 3 comes first: scale cos 67.5° = 0.38, 0.092 before the end ring. k = 4 would shrink to a
    // point, which is the pole Loft adds.
    for (int k = capRings - 1; k >= 1; --k) {
      const float phi = 0.5f * engine::math::kPi * static_cast<float>(k) / capRings;
      out.push_back(
          shrunk(rings.front(), std::cos(phi), rings.front().z - params.startCap * std::sin(phi)));
    }
  }
  out.insert(out.end(), rings.begin(), rings.end());
  if (params.endCap > 0) {
    for (int k = 1; k < capRings; ++k) {
      const float phi = 0.5f * engine::math::kPi * static_cast<float>(k) / capRings;
      out.push_back(
          shrunk(rings.back(), std::cos(phi), rings.back().z + params.endCap * std::sin(phi)));
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<engine::Mesh> MeshKit::Loft(const LoftParams& params) {
  auto mesh = std::make_shared<engine::Mesh>(params.name);
  // Must come before WithCaps, which reads the front and back rings.
  if (params.rings.size() < 2) {
    engine::Log::Warning("Loft '" + params.name + "' needs two rings or more; the mesh is empty");
    return mesh;
  }
  const int segments = std::max(params.segments, 3);
  // Superellipse outline: exponent 2 gives power 1, a plain ellipse, while the palm's 3.2 gives
  // 0.625, which pushes the diagonals out towards a rounded box.
  const float power = 2.0f / std::max(params.exponent, 0.5f);
  const std::vector<LoftRing> rings = WithCaps(params);
  const auto ringCount = static_cast<std::uint32_t>(rings.size());
  const auto seg = static_cast<std::uint32_t>(segments);

  std::vector<Vec3> positions;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;
  for (std::uint32_t r = 0; r < ringCount; ++r) {
    const LoftRing& ring = rings[r];
    // Rings take v strictly between the poles' 0 and 1, spaced by index and not by distance: three
    // rings get 0.25, 0.5 and 0.75.
    const float v = (static_cast<float>(r) + 1) / (static_cast<float>(ringCount) + 1);
    for (std::uint32_t j = 0; j < seg; ++j) {
      const float a = 2.0f * engine::math::kPi * static_cast<float>(j) / segments;
      positions.push_back({ring.x + ring.halfWidth * SignedPow(std::cos(a), power),
                           ring.y + ring.halfHeight * SignedPow(std::sin(a), power), ring.z});
      uvs.push_back({static_cast<float>(j) / segments, v});
    }
  }
  const auto at = [seg](std::uint32_t r, std::uint32_t j) { return r * seg + j % seg; };
  // The outline runs counter-clockwise seen from +z and the rings go towards +z, so these
  // quads face outward.
  for (std::uint32_t r = 0; r + 1 < ringCount; ++r) {
    for (std::uint32_t j = 0; j < seg; ++j) {
      indices.insert(indices.end(), {at(r, j), at(r, j + 1), at(r + 1, j + 1)});
      indices.insert(indices.end(), {at(r, j), at(r + 1, j + 1), at(r + 1, j)});
    }
  }
  const LoftRing& first = rings.front();
  const LoftRing& last = rings.back();
  const auto startPole = static_cast<std::uint32_t>(positions.size());
  // Measured from the caller's own end ring, since rings.front() may be a cap ring already moved
  // outward. A cap of zero or less leaves a flat end.
  positions.push_back({first.x, first.y, params.rings.front().z - std::max(params.startCap, 0.0f)});
  uvs.push_back({0.5f, 0.0f});
  const auto endPole = static_cast<std::uint32_t>(positions.size());
  positions.push_back({last.x, last.y, params.rings.back().z + std::max(params.endCap, 0.0f)});
  uvs.push_back({0.5f, 1.0f});
  for (std::uint32_t j = 0; j < seg; ++j) {
    // The two fans wind opposite ways so that the start faces -z and the end +z.
    indices.insert(indices.end(), {startPole, at(0, j + 1), at(0, j)});
    indices.insert(indices.end(), {endPole, at(ringCount - 1, j), at(ringCount - 1, j + 1)});
  }
  mesh->SetGeometry(std::move(positions), {}, std::move(uvs), std::move(indices));
  mesh->RecalculateNormals();
  return mesh;
}

std::shared_ptr<engine::Mesh> MeshKit::Transformed(const engine::Mesh& mesh, const Mat4& transform,
                                                   std::string name) {
  const glm::mat3 linear{transform};
  // The inverse transpose keeps normals square to the surface under uneven scale, such as the
  // polish container's 60, 70, 60. The matrix must be invertible.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const auto carryPoint = [&](const Vec3& p) { return Vec3{transform * engine::Vec4{p, 1}}; };
  const auto carryNormal = [&](const Vec3& n) {
    const Vec3 m = normalMatrix * n;
    const float len = glm::length(m);
    return len > 1e-12f ? m / len : Vec3{0, 1, 0};
  };

  std::vector<Vec3> positions;
  positions.reserve(mesh.positions().size());
  for (const Vec3& p : mesh.positions()) positions.push_back(carryPoint(p));
  std::vector<Vec3> normals;
  normals.reserve(mesh.normals().size());
  for (const Vec3& n : mesh.normals()) normals.push_back(carryNormal(n));
  std::vector<std::uint32_t> indices = mesh.indices();
  if (glm::determinant(linear) < 0) {
    // A mirror turns every triangle inside out; swapping two corners turns it back.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
      std::swap(indices[t + 1], indices[t + 2]);
  }

  auto out = std::make_shared<engine::Mesh>(name.empty() ? mesh.name() : std::move(name));
  out->SetGeometry(std::move(positions), std::move(normals), mesh.uvs(), std::move(indices));
  for (const engine::BlendShape& shape : mesh.blendShapes()) {
    engine::BlendShape carried;
    carried.name = shape.name;
    carried.deltaPositions.reserve(shape.deltaPositions.size());
    // Deltas are differences between points, so the translation must not be added to them.
    for (const Vec3& d : shape.deltaPositions) carried.deltaPositions.push_back(linear * d);
    if (!shape.deltaNormals.empty()) {
      carried.deltaNormals.reserve(shape.deltaNormals.size());
      for (std::size_t i = 0; i < shape.deltaNormals.size(); ++i) {
        const Vec3 n = i < mesh.normals().size() ? mesh.normals()[i] : Vec3{0, 1, 0};
        // Normalising is not linear, so a normal delta can't be carried by itself: the fully
        // morphed normal and the base one are each carried, then subtracted.
        carried.deltaNormals.push_back(carryNormal(n + shape.deltaNormals[i]) - carryNormal(n));
      }
    }
    out->AddBlendShape(std::move(carried));
  }
  return out;
}

Mat4 MeshKit::Trs(const Vec3& translation, const Vec3& eulerDegrees, const Vec3& scale) {
  // Scale acts first, then rotation, then translation: with scale 2, no rotation and an offset of
  // 3, x = 1 lands at 5, not 8.
  Mat4 m = glm::translate(Mat4{1.0f}, translation);
  m = m * glm::mat4_cast(engine::math::FromEuler(eulerDegrees));
  return glm::scale(m, scale);
}

}  // namespace content
