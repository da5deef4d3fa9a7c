/*
 * Checks generated meshes by walking their triangles: each run of three indices gives a face
 * normal and a centroid, and the sign of a dot product between them tells whether the face looks
 * outward. The same walk counts how often each edge occurs, which shows whether the surface is
 * closed. The loft tests build tubes from ring lists. The transform test carries a bent cylinder
 * through several matrices and compares sampled vertices with the same matrix applied by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>

#include "content/MeshKit.h"
#include "engine/render/Meshes.h"

namespace contenttest {
namespace {

using content::LoftParams;
using content::MeshKit;
using engine::Vec3;

// Here `t` is the position of the triangle's first index, not a triangle number, so callers step
// it by 3. The result is not normalised, since only its direction, set by the winding order,
// matters to the outward check.
Vec3 FaceNormal(const engine::Mesh& mesh, std::size_t t) {
  const auto& p = mesh.positions();
  const auto& i = mesh.indices();
  return glm::cross(p[i[t + 1]] - p[i[t]], p[i[t + 2]] - p[i[t]]);
}
Vec3 Centroid(const engine::Mesh& mesh, std::size_t t) {
  const auto& p = mesh.positions();
  const auto& i = mesh.indices();
  return (p[i[t]] + p[i[t + 1]] + p[i[t + 2]]) / 3.0f;
}

// Every triangle of a convex mesh faces away from `inside`; with `shared` every edge is shared
// by exactly two triangles (a mesh without creases, closed: no hole for light to pass).
void ExpectClosedAndOutward(const engine::Mesh& mesh, const Vec3& inside, bool shared = true) {
  ASSERT_TRUE(mesh.Validate().empty()) << mesh.Validate();
  // Without this an empty mesh would pass, as the loops below would have nothing to look at.
  ASSERT_GT(mesh.triangleCount(), 0u);
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
  const auto& i = mesh.indices();
  for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
    EXPECT_GT(glm::dot(FaceNormal(mesh, t), Centroid(mesh, t) - inside), 0.0f) << "triangle " << t;
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t a = i[t + k], b = i[t + (k + 1) % 3];
      // Neighbouring triangles run along their common edge in opposite directions; putting the
      // smaller index first counts 5-2 and 2-5 under one key.
      ++edges[{std::min(a, b), std::max(a, b)}];
    }
  }
  if (!shared) return;
  for (const auto& [edge, count] : edges) EXPECT_EQ(count, 2) << edge.first << "-" << edge.second;
}

TEST(MeshKitTest, LoftIsAClosedTubeWithRoundedEnds) {
  for (const float exponent : {2.0f, 3.2f}) {
    SCOPED_TRACE(exponent);
    LoftParams params;
    params.exponent = exponent;
    params.startCap = 0.2f;
    params.endCap = 0.3f;
    params.rings = {{.z = -1, .y = 0.5f, .halfWidth = 0.4f, .halfHeight = 0.25f},
                    {.z = 1, .y = 0.5f, .halfWidth = 0.4f, .halfHeight = 0.25f}};
    const auto mesh = MeshKit::Loft(params);
    ExpectClosedAndOutward(*mesh, {0, 0.5f, 0});
    const engine::Bounds b = mesh->localBounds();
    // The caps lengthen the tube beyond its end rings: -1 - 0.2 = -1.2 and 1 + 0.3 = 1.3. The top
    // is the ring centre plus the half height, 0.5 + 0.25 = 0.75.
    EXPECT_NEAR(b.min().z, -1.2f, 1e-4f);
    EXPECT_NEAR(b.max().z, 1.3f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 0.4f, 1e-4f);
    EXPECT_NEAR(b.max().y, 0.75f, 1e-4f);
    ASSERT_EQ(mesh->normals().size(), mesh->positions().size());
  }
}

TEST(MeshKitTest, LoftWithTooFewRingsIsEmpty) {
  LoftParams params;
  params.rings = {{.z = 0}};
  EXPECT_EQ(MeshKit::Loft(params)->vertexCount(), 0u);
}

// Carrying a mesh into another space keeps it whole and facing outward, mirrors included, and
// its blend shapes move with it.
TEST(MeshKitTest, TransformedCarriesGeometryNormalsAndBlendShapes) {
  auto cylinder = engine::Meshes::Cylinder({.radius = 0.2f, .height = 1.0f});
  engine::Meshes::AddBend(*cylinder, {.baseY = -0.5f, .length = 1.0f, .angle = 60});
  // The mirrored matrix has a negative determinant, which turns the winding of the triangles
  // round, so it has to be reversed for the faces to stay outward.
  const struct {
    const char* name;
    engine::Mat4 m;
  } kCases[] = {
      {"turned", MeshKit::Trs({0, 1, 0}, {90, 0, 0})},
      {"mirrored", MeshKit::Trs({2, 0, 0}, {0, 0, 0}, {-1, 1, 1})},
      {"squashed", MeshKit::Trs({0, 0, 0}, {0, 30, 0}, {3, 0.5f, 2})},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto out = MeshKit::Transformed(*cylinder, c.m);
    // (the cylinder's creases split its vertices, so its edges are not shared by index)
    ExpectClosedAndOutward(*out, Vec3{c.m * engine::Vec4{0, 0, 0, 1}}, false);
    // Blend shape deltas are offsets, not points, so only the 3x3 part applies; with the
    // translation, the turned case would push each delta up by 1.
    const glm::mat3 linear{c.m};
    ASSERT_EQ(out->blendShapes().size(), 1u);
    for (std::size_t v = 0; v < cylinder->vertexCount(); v += 7) {
      const Vec3 expected = Vec3{c.m * engine::Vec4{cylinder->positions()[v], 1}};
      EXPECT_NEAR(glm::distance(out->positions()[v], expected), 0, 1e-4f);
      const Vec3 delta = linear * cylinder->blendShapes()[0].deltaPositions[v];
      EXPECT_NEAR(glm::distance(out->blendShapes()[0].deltaPositions[v], delta), 0, 1e-4f);
    }
  }
}

}  // namespace
}  // namespace contenttest
