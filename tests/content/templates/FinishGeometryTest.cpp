#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ContentFixture.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Resources.h"
#include "game/views/PlatformViewController.h"
#include "game/views/PlayerViewController.h"
#include "game/views/RoundblockViewController.h"
#include "game/views/StarboardViewController.h"

namespace contenttest {
namespace {

using game::ObjectUtils;

constexpr float kEndZ = 60;  // where the course builder would put the end of a short course

// The world positions of a renderer's vertices.
std::vector<Vec3> WorldVertices(const engine::MeshRenderer& renderer) {
  std::vector<Vec3> out;
  const engine::Mat4& m = renderer.transform().localToWorldMatrix();
  for (const Vec3& p : renderer.mesh()->positions()) out.push_back(Vec3{m * engine::Vec4{p, 1}});
  return out;
}

class FinishGeometryTest : public ContentFixture {
 protected:
  // The finish as the course builder lays it out.
  GameObject* EndBlock() {
    return ObjectUtils::CreateObject({0, 0.5f - 20, kEndZ}, {8, 20, 8}, {0, 0, 0}, "Endblock");
  }
  GameObject* Container() {
    return ObjectUtils::CreateObject({0, -0.65f, kEndZ}, {60, 70, 60}, {-90, 90, 0},
                                     "polishContainer");
  }
};

TEST_F(FinishGeometryTest, PlatformBlockTakesPaintOnItsTopFaceOnly) {
  GameObject* block =
      ObjectUtils::CreateObject({0, -11.3f, 20}, {5, 20, 8}, {0, 0, 0}, "PlatformBlock");
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->layer(), engine::LayerMask::NameToLayer("PlatformBlock"));
  ASSERT_NE(block->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_NEAR(block->GetComponent<engine::BoxCollider>()->bounds().max().y, -1.3f, 1e-3f);

  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({1, 5, 21}, {0, -1, 0}, 100,
                                       engine::LayerMask::GetMask("PlatformBlock"), hit));
  EXPECT_NEAR(hit.point.y, -1.3f, 1e-3f);

  engine::PaintableTexture* paint =
      block->GetComponent<game::PlatformViewController>()->paintableTexture;
  ASSERT_NE(paint, nullptr);
  engine::PaintSphere* brush = Brush(0.4f);
  const struct {
    Vec3 point;
    bool paints;
  } kHits[] = {
      {{0, -1.3f, 20}, true},        {{2.3f, -1.3f, 16.2f}, true},
      {{-2.3f, -1.3f, 23.8f}, true}, {{2.5f, -6.0f, 20}, false},  // the side face
      {{0, -11.3f, 24.0f}, false},                                // the end face, halfway down
  };
  for (const auto& h : kHits) {
    SCOPED_TRACE(testing::Message() << h.point.x << ", " << h.point.y << ", " << h.point.z);
    const int before = paint->paintedTexelCount();
    PaintAt(*brush, h.point, {0, 1, 0});
    EXPECT_EQ(paint->paintedTexelCount() > before, h.paints);
  }
}

TEST_F(FinishGeometryTest, EndBlockTopIsWhereTheFinishStands) {
  GameObject* block = EndBlock();
  ASSERT_NE(block, nullptr);
  engine::Bounds all = block->GetComponent<engine::MeshRenderer>()->bounds();
  for (auto* r : block->GetComponentsInChildren<engine::MeshRenderer>())
    all.Encapsulate(r->bounds());
  EXPECT_NEAR(all.max().y, -0.65f, 1e-3f);
  EXPECT_NEAR(all.min().y, -20.65f, 1e-3f);
  EXPECT_NEAR(all.size().x, 8.0f, 0.01f);
  EXPECT_NEAR(all.size().z, 8.0f, 0.01f);
  const Vec3 top = block->GetComponent<game::RoundblockViewController>()->topPosition->position();
  EXPECT_NEAR(top.x, 0, 1e-3f);
  EXPECT_NEAR(top.y, -0.65f, 1e-3f);
  EXPECT_NEAR(top.z, kEndZ, 1e-3f);
}

// An open bottle of polish: clear glass with a neck standing on the end block, the polish
// (the renderer the view colours) inside it, and the neck's opening on top.
TEST_F(FinishGeometryTest, PolishContainerIsAnOpenGlassBottleOfPolishOnTheEndBlock) {
  GameObject* container = Container();
  ASSERT_NE(container, nullptr);
  const auto* polish = container->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(polish, nullptr);
  const GameObject* glassObject = container->transform().Find("Glass")->gameObject();
  const auto* glass = glassObject->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(glass, nullptr);
  const engine::Bounds g = glass->bounds();
  EXPECT_NEAR(g.min().y, -0.65f, 0.01f);
  EXPECT_NEAR(g.max().y, 0.35f, 0.02f);
  EXPECT_NEAR(g.center.x, 0, 0.01f);
  EXPECT_NEAR(g.center.z, kEndZ, 0.01f);
  for (const float radius : {g.extents.x, g.extents.z}) {
    EXPECT_GE(radius, 0.6f);
    EXPECT_LE(radius, 0.9f);
  }
  EXPECT_LT(glass->drawnColor().a, 0.5f) << "see-through";
  EXPECT_GT(glass->sharedMaterial()->glossiness(), 0.9f);

  const engine::Bounds p = polish->bounds();
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_GT(p.min()[axis], g.min()[axis]) << "inside the glass, axis " << axis;
    EXPECT_LT(p.max()[axis], g.max()[axis]) << "inside the glass, axis " << axis;
  }
  EXPECT_GT(p.size().y, g.size().y * 0.8f) << "nearly full";

  const auto* opening =
      container->transform().Find("Opening")->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(opening, nullptr);
  EXPECT_NEAR(opening->bounds().max().y, g.max().y, 0.02f);
}

// The finish sinks the brush to y = -0.7 over the bottle: its cap must come down over the
// neck, as on a real bottle, the neck inside the cap.
TEST_F(FinishGeometryTest, SunkBrushHasItsCapOverTheNeck) {
  GameObject* container = Container();
  ASSERT_NE(container, nullptr);
  const std::vector<Vec3> bottle = WorldVertices(
      *container->transform().Find("Glass")->gameObject()->GetComponent<engine::MeshRenderer>());
  float neckRadius = 0;
  for (const Vec3& p : bottle) {
    if (p.y > 0) neckRadius = std::max(neckRadius, std::hypot(p.x, p.z - kEndZ));
  }
  float neckBase = 1e9f;  // the lowest point of the neck's wall
  for (const Vec3& p : bottle) {
    const float r = std::hypot(p.x, p.z - kEndZ);
    if (r > 1e-3f && r <= neckRadius + 1e-3f) neckBase = std::min(neckBase, p.y);
  }

  GameObject* brush = engine::Resources::Instantiate(
      *engine::Resources::LoadTemplate("Prefabs/Player"), {0, -0.7f, kEndZ});
  const auto* view = brush->GetComponent<game::PlayerViewController>();
  const engine::Bounds cap =
      view->cap->gameObject()->GetComponent<engine::MeshRenderer>()->bounds();
  EXPECT_LT(neckRadius, cap.extents.x);
  EXPECT_NEAR(cap.min().y, neckBase, 0.08f);
  EXPECT_GT(cap.max().y, 0.35f);
}

TEST_F(FinishGeometryTest, StarBoardsStackIntoATowerBehindTheBottle) {
  GameObject* block = EndBlock();
  GameObject* container = Container();
  ASSERT_TRUE(block != nullptr && container != nullptr);
  const Vec3 p = block->GetComponent<game::RoundblockViewController>()->topPosition->position();
  std::vector<engine::Bounds> boards;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    GameObject* go = ObjectUtils::CreateObject({p.x, p.y + 1 + 2.0f * i, p.z}, {1, 1, 1}, {0, 0, 0},
                                               "starBoard");
    ASSERT_NE(go, nullptr);
    const engine::Bounds b = go->GetComponent<engine::MeshRenderer>()->bounds();
    EXPECT_NEAR(b.size().x, 6.0f, 0.01f);
    EXPECT_NEAR(b.size().y, 1.8f, 0.01f);
    EXPECT_NEAR(b.size().z, 0.3f, 0.01f);
    // Well behind the bottle: at the end of play the camera is at the bottle, and a tower any
    // nearer would stand behind the HUD's bar.
    EXPECT_NEAR(b.center.z, p.z + 6, 0.01f);

    const auto* view = go->GetComponent<game::StarboardViewController>();
    const Vec3 star = view->starContainer->position();
    EXPECT_LE(star.z, b.min().z);  // on the front face, in front of the board
    EXPECT_GT(star.z, b.min().z - 0.05f);
    EXPECT_TRUE(std::abs(star.x - b.center.x) < 3 && std::abs(star.y - b.center.y) < 0.9f);
    const Vec3 label = view->text->transform().position();
    EXPECT_LE(label.z, b.min().z);
    EXPECT_GT(label.z, b.min().z - 0.05f);
    EXPECT_FALSE(view->text->faceCamera());       // lies on the face, read from the front
    EXPECT_GT(std::abs(label.x - star.x), 1.0f);  // a landed star does not hide the label
    boards.push_back(b);
  }
  EXPECT_GE(boards[0].min().y, p.y);  // above the end block's top
  for (std::size_t i = 0; i + 1 < boards.size(); ++i)
    EXPECT_LT(boards[i].max().y, boards[i + 1].min().y);
  EXPECT_LT(container->GetComponent<engine::MeshRenderer>()->bounds().max().z, boards[0].min().z);
}

TEST_F(FinishGeometryTest, StarBurstPlaysAsSoonAsItIsShown) {
  GameObject* fx = ObjectUtils::CreateObject({0, 1, kEndZ}, "StarFX");
  ASSERT_NE(fx, nullptr);
  auto* particles = fx->GetComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_FALSE(particles->particles().empty());
}

}  // namespace
}  // namespace contenttest
