#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/support/EngineWith.h"

namespace {

using TestEngine = testing_support::EngineWith<engine::RenderRegistry>;

using engine::GameObject;
using engine::SkinnedMeshRenderer;
using engine::Vec3;

void ExpectNear(const Vec3& actual, const Vec3& expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// One triangle with two shapes: "Lift" raises vertex 0 by 2 and tips its normal sideways,
// "Push" moves vertex 1 along x.
std::shared_ptr<engine::Mesh> TriangleWithShapes() {
  auto mesh = std::make_shared<engine::Mesh>("tri");
  mesh->SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}},
                    {{0, 0}, {1, 0}, {0, 1}}, {0, 2, 1});
  mesh->AddBlendShape({.name = "Lift",
                       .deltaPositions = {{0, 2, 0}, {0, 0, 0}, {0, 0, 0}},
                       .deltaNormals = {{1, -1, 0}, {0, 0, 0}, {0, 0, 0}}});
  mesh->AddBlendShape(
      {.name = "Push", .deltaPositions = {{0, 0, 0}, {4, 0, 0}, {0, 0, 0}}, .deltaNormals = {}});
  return mesh;
}

class SkinnedMeshRendererTest : public testing::Test {
 protected:
  SkinnedMeshRenderer* Make(std::shared_ptr<engine::Mesh> mesh) {
    return GameObject::Create("brush")->AddComponent<SkinnedMeshRenderer>(std::move(mesh));
  }
  TestEngine engine_;
};

TEST_F(SkinnedMeshRendererTest, WeightsBlendShapeOffsetsLinearly) {
  SkinnedMeshRenderer* r = Make(TriangleWithShapes());
  ASSERT_EQ(r->blendShapeCount(), 2);
  struct Case {
    float weight;
    Vec3 vertex0;
    Vec3 normal0;
  } cases[] = {
      {0, {0, 0, 0}, {0, 1, 0}},
      {50, {0, 1, 0}, glm::normalize(Vec3{0.5f, 0.5f, 0})},
      {100, {0, 2, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weight);
    r->SetBlendShapeWeight(0, c.weight);
    EXPECT_EQ(r->GetBlendShapeWeight(0), c.weight);
    ExpectNear(r->drawnPositions()[0], c.vertex0);
    ExpectNear(r->drawnNormals()[0], c.normal0);
    ExpectNear(r->drawnPositions()[1], {1, 0, 0});
    EXPECT_NEAR(r->localBounds().size().y, c.vertex0.y, 1e-5f);
  }
  // Shapes add up.
  r->SetBlendShapeWeight(1, 25);
  ExpectNear(r->drawnPositions()[0], {0, 2, 0});
  ExpectNear(r->drawnPositions()[1], {2, 0, 0});
  // The shared mesh itself never changes.
  ExpectNear(r->mesh()->positions()[0], {0, 0, 0});
}

TEST_F(SkinnedMeshRendererTest, VersionMovesOnlyWhenAWeightChanges) {
  SkinnedMeshRenderer* r = Make(TriangleWithShapes());
  const auto v0 = r->geometryVersion();
  EXPECT_EQ(r->geometryVersion(), v0);
  r->SetBlendShapeWeight(0, 30);
  const auto v1 = r->geometryVersion();
  EXPECT_GT(v1, v0);
  r->SetBlendShapeWeight(0, 30);
  EXPECT_EQ(r->geometryVersion(), v1);
  r->SetBlendShapeWeight(0, 250);  // clamped
  EXPECT_EQ(r->GetBlendShapeWeight(0), 100);
  EXPECT_GT(r->geometryVersion(), v1);
  EXPECT_TRUE(r->deforms());
}

TEST_F(SkinnedMeshRendererTest, UnknownShapeIndexIsLoggedAndIgnored) {
  SkinnedMeshRenderer* r = Make(TriangleWithShapes());
  engine::LogCapture log;
  r->SetBlendShapeWeight(5, 50);
  r->SetBlendShapeWeight(-1, 50);
  EXPECT_EQ(log.Count("no blend shape"), 2);
  EXPECT_EQ(r->GetBlendShapeWeight(5), 0);
  ExpectNear(r->drawnPositions()[0], {0, 0, 0});
}

TEST_F(SkinnedMeshRendererTest, BendCurlsTheTipAlongAQuarterCircle) {
  // A thin upright bristle of length 2 standing on y = -1, bent by 90 degrees: its top end
  // travels along an arc of radius 2 / (pi / 2) and ends pointing along +z.
  auto mesh = engine::Meshes::Cylinder({.radius = 0.05f, .height = 2, .segments = 8});
  const int shape =
      engine::Meshes::AddBend(*mesh, {.name = "Bend", .baseY = -1, .length = 2, .angle = 90});
  EXPECT_EQ(mesh->FindBlendShape("Bend"), shape);
  SkinnedMeshRenderer* r = Make(mesh);
  r->SetBlendShapeWeight(shape, 100);
  const float arc = 2 / (engine::math::kPi / 2);
  const auto& base = mesh->positions();
  const auto& bent = r->drawnPositions();
  const auto& normals = r->drawnNormals();
  for (std::size_t i = 0; i < base.size(); ++i) {
    if (base[i].y < -0.999f) {
      ExpectNear(bent[i], base[i]);  // the root stays
    } else if (base[i].y > 0.999f && glm::length(Vec3{base[i].x, 0, base[i].z}) < 1e-6f) {
      ExpectNear(bent[i], {0, -1 + arc, arc});  // the tip's centre
      ExpectNear(normals[i], {0, 0, 1});        // the top cap now faces +z
    }
  }
  // The deformed box follows: the tip ring now lies flat at z = arc, its back edge highest.
  EXPECT_NEAR(r->localBounds().max().z, arc, 1e-4f);
  EXPECT_NEAR(r->localBounds().max().y, -1 + arc + 0.05f, 1e-4f);
}

}  // namespace
