#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Resources.h"
#include "game/views/PlayerViewController.h"

namespace contenttest {
namespace {

class BrushTemplateTest : public ContentFixture {
 protected:
  BrushTemplateTest() {
    brush_ =
        engine::Resources::Instantiate(*engine::Resources::LoadTemplate("Prefabs/Player"), kAt);
    view_ = brush_->GetComponent<game::PlayerViewController>();
  }

  engine::Bounds Drawn() const {
    const auto renderers = brush_->GetComponentsInChildren<engine::MeshRenderer>();
    engine::Bounds all = renderers.front()->bounds();
    for (auto* r : renderers) all.Encapsulate(r->bounds());
    return all;
  }
  engine::Bounds CapBounds() const {
    return view_->cap->gameObject()->GetComponent<engine::MeshRenderer>()->bounds();
  }

  const Vec3 kAt{1, 2, 3};
  GameObject* brush_ = nullptr;
  game::PlayerViewController* view_ = nullptr;
};

TEST_F(BrushTemplateTest, OriginIsTheBristleTipAndTheBrushIs1_6Tall) {
  const engine::Bounds bristles = view_->smr->bounds();
  EXPECT_NEAR(bristles.min().y, kAt.y, 0.01f);
  EXPECT_NEAR(bristles.max().y, kAt.y + 0.35f, 0.02f);
  EXPECT_NEAR(bristles.center.x, kAt.x, 0.01f);
  EXPECT_NEAR(bristles.center.z, kAt.z, 0.01f);
  const engine::Bounds all = Drawn();
  EXPECT_NEAR(all.min().y, kAt.y, 0.01f);
  EXPECT_NEAR(all.max().y, kAt.y + 1.6f, 0.02f);
  EXPECT_NEAR(view_->top->position().y, kAt.y + 1.6f, 0.02f);
  const engine::Bounds cap = CapBounds();
  EXPECT_NEAR(cap.extents.x, 0.22f, 0.02f);
  EXPECT_NEAR(cap.min().y, kAt.y + 0.55f, 0.06f);
}

// Bristles pressed on a nail while the brush moves along +z drag behind it; the root stays
// in the ferrule and the tip stays near the surface.
TEST_F(BrushTemplateTest, BendShapeCurlsTheTipBackwards) {
  engine::SkinnedMeshRenderer& smr = *view_->smr;
  ASSERT_GE(smr.blendShapeCount(), 1);
  // The tip is the lowest point of the straight bristles.
  std::size_t tip = 0;
  for (std::size_t i = 0; i < smr.drawnPositions().size(); ++i) {
    if (smr.drawnPositions()[i].y < smr.drawnPositions()[tip].y) tip = i;
  }
  const engine::Transform& t = smr.transform();
  const Vec3 straightTip = t.TransformPoint(smr.drawnPositions()[tip]);
  const float straightTop = smr.bounds().max().y;
  EXPECT_NEAR(glm::distance(straightTip, kAt), 0, 0.01f);

  smr.SetBlendShapeWeight(0, 100);
  const Vec3 bentTip = t.TransformPoint(smr.drawnPositions()[tip]);
  EXPECT_LT(bentTip.z, kAt.z - 0.08f);
  EXPECT_GE(bentTip.y, kAt.y - 0.01f);
  EXPECT_LT(bentTip.y, kAt.y + 0.1f);
  EXPECT_NEAR(bentTip.x, kAt.x, 0.01f);
  EXPECT_NEAR(smr.bounds().max().y, straightTop, 0.01f);  // the root stays in the ferrule
}

TEST_F(BrushTemplateTest, StartsKinematicWithTheRagdollOffOnTheDefaultLayer) {
  ASSERT_NE(view_->rb, nullptr);
  EXPECT_TRUE(view_->rb->isKinematic());
  EXPECT_FALSE(view_->rb->useGravity());
  for (auto* c : view_->ragdollColliders) EXPECT_FALSE(c->enabled());
  for (auto* c : view_->kinematicColliders) EXPECT_TRUE(c->enabled());
  std::vector<const GameObject*> stack{brush_};
  while (!stack.empty()) {
    const GameObject* go = stack.back();
    stack.pop_back();
    EXPECT_EQ(go->layer(), engine::LayerMask::NameToLayer("Default")) << go->name();
    for (const auto& child : go->children()) stack.push_back(child.get());
  }
}

// Stars settle 0.3 from the container's centre in its xz plane and rise along its y: the ring
// must go round the cap, level, whichever way the cap has been turned by earlier stars.
TEST_F(BrushTemplateTest, StarRingIsLevelAroundTheCapWhateverItsTurn) {
  EXPECT_LT(CapBounds().extents.x, 0.3f);  // a settled star is outside the cap
  for (const float turn : {0.0f, 72.0f, 324.0f}) {
    SCOPED_TRACE(turn);
    view_->cap->SetLocalEulerAngles({-90, turn, 0});
    const engine::Transform& ring = *view_->starContainer;
    const Vec3 up = ring.up();
    EXPECT_NEAR(up.y, 1.0f, 1e-3f);
    const engine::Bounds cap = CapBounds();
    EXPECT_NEAR(ring.position().x, cap.center.x, 1e-3f);
    EXPECT_NEAR(ring.position().z, cap.center.z, 1e-3f);
    EXPECT_GT(ring.position().y, cap.min().y);
    EXPECT_LT(ring.position().y + 0.1f, cap.max().y);
    EXPECT_NEAR(glm::length(ring.lossyScale()), std::sqrt(3.0f), 1e-3f);
  }
}

// The game fires these triggers (character states, tilt); each must reach a state, and the
// tilt must show.
TEST_F(BrushTemplateTest, AnimatorHasAStateForEveryTriggerTheGameFires) {
  engine::Animator* animator = view_->animator;
  ASSERT_NE(animator, nullptr);
  const struct {
    const char* trigger;
    int layer;
    const char* state;
  } kTriggers[] = {{"Run", 0, "Run"},   {"Pose1", 0, "Pose1"}, {"Pose2", 0, "Pose2"},
                   {"Idle", 0, "Idle"}, {"Tilt", 1, "Tilted"}, {"Reset", 1, "Upright"}};
  for (const auto& t : kTriggers) {
    SCOPED_TRACE(t.trigger);
    animator->SetTrigger(t.trigger);
    EXPECT_EQ(animator->currentState(t.layer), t.state);
  }
  const float upright = CapBounds().center.z;
  animator->SetTrigger("Tilt");
  animator->Evaluate(1.0f);
  EXPECT_GT(CapBounds().center.z, upright + 0.1f);  // leans forward, along the run
}

TEST_F(BrushTemplateTest, PolishColouredPartsIncludeTheBristles) {
  const auto& mats = view_->brushMats;
  EXPECT_NE(std::find(mats.begin(), mats.end(), view_->smr), mats.end());
  EXPECT_GE(mats.size(), 2u);  // and a band of the cap
}

}  // namespace
}  // namespace contenttest
