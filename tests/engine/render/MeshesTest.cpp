/*
 * Builds each procedural shape and checks its geometry: valid indices, unit normals, texture
 * coordinates in range, outward winding and expected bounds. A table pairs a factory with the
 * bounds its mesh should have, so one loop applies the same checks to each shape. Separate tests
 * cover the nail's texture mapping and rounded corners, and the handling of bad parameters, which
 * must be logged and still give a usable mesh. The last tests work on a bare mesh, for validation
 * messages, version counting and recalculated bounds and normals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Meshes.h"

namespace {

using engine::Mesh;
using engine::Meshes;
using engine::Vec2;
using engine::Vec3;

struct ShapeCase {
  std::string name;
  // A callable rather than a finished mesh, so that each shape is built inside the test loop,
  // under the trace that names it.
  std::function<std::shared_ptr<Mesh>()> make;
  Vec3 size;
  Vec3 center;
};

const float kStarR = 0.5f;
// The star's tips lie at 90, 18 and -54 degrees and their mirror images. The widest pair sits at
// 18 degrees, so the width is 2 * 0.5 * cos 18, about 0.951.
const float kCos18 = std::cos(18.0f * engine::math::kDegToRad);
// The lowest tips lie at -0.5 * sin 54, about -0.405, and the top one at 0.5. That makes the
// height about 0.905 and puts the centre at y 0.048 rather than 0.
const float kSin54 = std::sin(54.0f * engine::math::kDegToRad);

std::vector<ShapeCase> Shapes() {
  // Nail and bottle stand on y = 0, so their centre is at half their height; the other solids
  // except the star are centred on the origin. A capsule lower than its diameter cannot keep its
  // height: 0.2 with radius 0.5 becomes a sphere of size 1.
  return {
      {"plane",
       [] {
         return Meshes::Plane({.size = {2, 3}, .segmentsX = 4, .segmentsZ = 3});
       },
       {2, 0, 3},
       {0, 0, 0}},
      {"box",
       [] {
         return Meshes::Box({.size = {1, 2, 3}});
       },
       {1, 2, 3},
       {0, 0, 0}},
      {"sphere", [] { return Meshes::Sphere(); }, {1, 1, 1}, {0, 0, 0}},
      {"coarse sphere",
       [] { return Meshes::Sphere({.radius = 2, .segments = 4, .rings = 4}); },
       {4, 4, 4},
       {0, 0, 0}},
      {"cylinder", [] { return Meshes::Cylinder(); }, {1, 2, 1}, {0, 0, 0}},
      {"capsule",
       [] { return Meshes::Capsule({.radius = 0.25f, .height = 1.5f}); },
       {0.5f, 1.5f, 0.5f},
       {0, 0, 0}},
      {"short capsule is a sphere",
       [] { return Meshes::Capsule({.radius = 0.5f, .height = 0.2f}); },
       {1, 1, 1},
       {0, 0, 0}},
      {"cone", [] { return Meshes::Cone({.radius = 0.5f, .height = 2}); }, {1, 2, 1}, {0, 0, 0}},
      {"nail", [] { return Meshes::Nail(); }, {1, 0.14f, 1.4f}, {0, 0.07f, 0}},
      {"star",
       [] { return Meshes::Star({.outerRadius = kStarR, .innerRadius = 0.2f, .depth = 0.1f}); },
       {2 * kStarR * kCos18, kStarR * (1 + kSin54), 0.1f},
       {0, kStarR * (1 - kSin54) / 2, 0}},
      {"bottle", [] { return Meshes::Bottle(); }, {1, 1.35f, 1}, {0, 0.675f, 0}},
  };
}

void ExpectNear(const Vec3& actual, const Vec3& expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST(MeshesTest, EveryShapeIsWellFormedAndFacesOutwards) {
  for (const ShapeCase& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    const auto mesh = shape.make();
    // Asserted first because the loops below use the indices to look up positions and normals
    // unchecked.
    ASSERT_EQ(mesh->Validate(), "");
    ASSERT_GT(mesh->triangleCount(), 0u);
    ASSERT_EQ(mesh->normals().size(), mesh->vertexCount());
    ASSERT_EQ(mesh->uvs().size(), mesh->vertexCount());
    for (const Vec3& n : mesh->normals()) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (const Vec2& uv : mesh->uvs()) {
      ASSERT_GE(uv.x, 0.0f);
      ASSERT_LE(uv.x, 1.0f);
      ASSERT_GE(uv.y, 0.0f);
      ASSERT_LE(uv.y, 1.0f);
    }
    // Counter-clockwise winding seen from the side the normals face.
    const auto& p = mesh->positions();
    const auto& n = mesh->normals();
    const auto& idx = mesh->indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
      // The cross product points to the side from which the corners run counter-clockwise, and its
      // length is twice the area, so a length near 0 means a collapsed triangle.
      const Vec3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
      ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << t / 3;
      // On curved shapes a vertex normal need not match the face exactly, so only the side of
      // their sum is compared.
      const Vec3 vertexNormals = n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]];
      ASSERT_GT(glm::dot(face, vertexNormals), 0.0f) << "triangle " << t / 3 << " faces inwards";
    }
    ExpectNear(mesh->localBounds().size(), shape.size);
    ExpectNear(mesh->localBounds().center, shape.center);
  }
}

TEST(MeshesTest, OnlyTheNailTopMapsOntoTheTextureAndCoversItOnce) {
  const engine::NailParams params;
  const auto mesh = Meshes::Nail(params);
  const auto& p = mesh->positions();
  const auto& n = mesh->normals();
  const auto& uv = mesh->uvs();
  const auto& idx = mesh->indices();
  double uvArea = 0;
  for (std::size_t t = 0; t < idx.size(); t += 3) {
    const Vec2 a = uv[idx[t]], b = uv[idx[t + 1]], c = uv[idx[t + 2]];
    // Half the cross product of two edges gives the triangle's area in texture space.
    const float area = 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    // Triangles off the top are collapsed to no area in texture space; they show none of the
    // texture and are skipped.
    if (area < 1e-9f) continue;
    uvArea += area;
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(p[idx[t + k]].y, params.thickness - 1e-5f) << "a textured vertex off the top";
      EXPECT_GT(n[idx[t + k]].y, 0.5f);
    }
  }
  // The unit square has area 1. A gap alone would lower the sum, an overlap alone would raise it.
  EXPECT_NEAR(uvArea, 1.0, 1e-4);
}

TEST(MeshesTest, NailCornersAreRounded) {
  const engine::NailParams params{.width = 1, .length = 1, .cornerRadius = 0.3f};
  const auto mesh = Meshes::Nail(params);
  // No vertex lies outside the rounded outline: in each corner square, within the radius of
  // the corner's centre.
  for (const Vec3& p : mesh->positions()) {
    // Half the side less the radius, 0.5 - 0.3 = 0.2, gives the corner's centre; taking absolute
    // values folds all four corners into one. Both offsets are positive only inside a corner
    // square.
    const float ax = std::abs(p.x) - 0.2f, az = std::abs(p.z) - 0.2f;
    if (ax > 0 && az > 0) {
      EXPECT_LE(std::hypot(ax, az), 0.3f + 1e-4f);
    }
  }
  // And the outline reaches the circle halfway round each corner.
  bool reached = false;
  for (const Vec3& p : mesh->positions()) {
    const float ax = std::abs(p.x) - 0.2f, az = std::abs(p.z) - 0.2f;
    // Halfway round the arc both offsets are 0.3 * cos 45, about 0.212. Asking for more than 0.15
    // rules out the arc's ends, which a corner cut off straight would reach too.
    if (ax > 0.15f && az > 0.15f && std::hypot(ax, az) > 0.3f - 1e-4f) reached = true;
  }
  EXPECT_TRUE(reached);
}

TEST(MeshesTest, BadParametersAreLoggedAndReplaced) {
  struct Case {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    std::string logged;
  } cases[] = {
      {"rings", [] { return Meshes::Sphere({.rings = 1}); }, "Sphere rings"},
      {"segments", [] { return Meshes::Cylinder({.segments = 0}); }, "Lathe segments"},
      {"size",
       [] {
         return Meshes::Box({.size = {1, -2, 1}});
       },
       "Box size y"},
      {"neck", [] { return Meshes::Bottle({.bodyRadius = 0.2f, .neckRadius = 0.5f}); },
       "neckRadius"},
      {"star", [] { return Meshes::Star({.outerRadius = 0.2f, .innerRadius = 0.4f}); },
       "innerRadius"},
      {"nan", [] { return Meshes::Cone({.radius = std::nanf("")}); }, "Cone radius"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One capture per case, so a message logged by an earlier case cannot satisfy this one.
    engine::LogCapture log;
    const auto mesh = c.make();
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(mesh->Validate(), "");
    EXPECT_GT(mesh->triangleCount(), 0u);
  }
  engine::LogCapture log;
  // A single outline point cannot be repaired like the parameters above, so the result is an empty
  // mesh together with a log message.
  const engine::LathePoint one[] = {{1, 0}};
  EXPECT_EQ(Meshes::Lathe(one, 8)->vertexCount(), 0u);
  EXPECT_TRUE(log.Contains("at least two outline points"));
}

TEST(MeshTest, ValidateNamesTheFirstProblem) {
  Mesh mesh;
  mesh.SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1, 2});
  EXPECT_EQ(mesh.Validate(), "");
  // Three vertices allow indices 0 to 2. Only one problem may stand at a time, because Validate
  // reports just the first, so each fault is undone before the next is tried.
  mesh.SetIndices({0, 1, 3});
  EXPECT_NE(mesh.Validate().find("names vertex 3"), std::string::npos);
  mesh.SetIndices({0, 1});
  EXPECT_NE(mesh.Validate().find("multiple of 3"), std::string::npos);
  mesh.SetIndices({0, 1, 2});
  mesh.SetUVs({{0, 0}});
  EXPECT_NE(mesh.Validate().find("uv count"), std::string::npos);
  // Empty texture coordinates are valid; a count that is neither 0 nor the vertex count is not.
  mesh.SetUVs({});
  // One delta for three vertices, and the message must name the shape at fault.
  mesh.AddBlendShape({.name = "Short", .deltaPositions = {{0, 0, 0}}, .deltaNormals = {}});
  EXPECT_NE(mesh.Validate().find("'Short'"), std::string::npos);
}

TEST(MeshTest, ChangesBumpTheVersionAndKeepBoundsAndNormalsCurrent) {
  Mesh mesh;
  const auto v0 = mesh.version();
  // Bounds must follow without a separate call: x 0..2 and z -4..0 give size (2, 0, 4) and centre
  // (1, 0, -2).
  mesh.SetPositions({{0, 0, 0}, {2, 0, 0}, {0, 0, -4}});
  EXPECT_GT(mesh.version(), v0);
  ExpectNear(mesh.localBounds().size(), {2, 0, 4});
  ExpectNear(mesh.localBounds().center, {1, 0, -2});
  mesh.SetIndices({0, 1, 2});  // counter-clockwise seen from above
  const auto v1 = mesh.version();
  mesh.RecalculateNormals();
  EXPECT_GT(mesh.version(), v1);
  for (const Vec3& n : mesh.normals()) ExpectNear(n, {0, 1, 0}, 1e-5f);
  EXPECT_NE(Mesh().id(), Mesh().id());
}

}  // namespace
