#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "content/BoardParts.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

namespace contenttest {
namespace {

class BoardGeometryTest : public ContentFixture, public testing::WithParamInterface<NailCase> {
 protected:
  game::PaintboardViewController* Board(float yaw = 180) {
    return PlaceBoard(GetParam().kind, 30, 0.1f, yaw, GetParam().nail);
  }

  // Sweeps the brush along +z from the start position, `side` units off the nail's centre
  // line at the nail's surface height, one paint call per frame at the paint speed, until the
  // sphere has passed the nail's far edge. Returns the score.
  float Sweep(game::PaintboardViewController& board, float side) {
    engine::PaintSphere* brush = Brush(GetParam().brushRadius);
    const engine::Bounds nail = PaintedNail(board)->bounds();
    const Vec3 start = board.GetPaintboardStartPosition();
    const float step = 2.5f * kFrame;
    for (float z = start.z; z <= nail.max().z + GetParam().brushRadius; z += step) {
      PaintAt(*brush, {start.x + side, nail.max().y, z}, {0, 1, 0});
    }
    return Score(board);
  }
};

// Hops are aimed at the start and come down past it: it lies that far before the nail.
TEST_P(BoardGeometryTest, StartPositionLiesAHopsOvershootBeforeTheNailJustBelowItsSurface) {
  game::PaintboardViewController* board = Board();
  ASSERT_NE(board, nullptr);
  const engine::Bounds nail = PaintedNail(*board)->bounds();
  const Vec3 start = board->GetPaintboardStartPosition();
  EXPECT_NEAR(start.z, nail.min().z - content::BoardParts::kAimBeforeNail, 0.02f);
  EXPECT_NEAR(start.x, nail.center.x, 0.02f);
  EXPECT_NEAR(start.y, nail.max().y - 0.15f, 0.02f);
  EXPECT_NEAR(nail.max().y, GetParam().surfaceY, 0.03f);
}

TEST_P(BoardGeometryTest, NailIsSizedForTheBrush) {
  game::PaintboardViewController* board = Board();
  ASSERT_NE(board, nullptr);
  const Vec3 size = PaintedNail(*board)->bounds().size();
  if (GetParam().kind == BoardKind::SingleFinger) {
    EXPECT_NEAR(size.x, 0.6f, 0.05f);
    EXPECT_NEAR(size.z, 0.8f, 0.05f);
  } else {
    // Narrow enough that the hand's 0.3 brush reaches both sides from the centre line.
    EXPECT_GE(size.x, 0.19f);
    EXPECT_LE(size.x, 0.23f);
  }
}

TEST_P(BoardGeometryTest, PaintMaskHasTenThousandTexelsAllUnpainted) {
  game::PaintboardViewController* board = Board();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(board->paintCounter(), nullptr);
  EXPECT_EQ(board->paintCounter()->total(), 10000);
  EXPECT_EQ(board->paintCounter()->count(), 10000);
}

TEST_P(BoardGeometryTest, CentredSweepPaintsThePerfectNail) {
  game::PaintboardViewController* board = Board();
  ASSERT_NE(board, nullptr);
  EXPECT_GE(Sweep(*board, 0), 95.0f);
}

TEST_P(BoardGeometryTest, SweepOffToTheSideEarnsGoodOrGreat) {
  game::PaintboardViewController* board = Board();
  ASSERT_NE(board, nullptr);
  const float score = Sweep(*board, 0.25f);
  EXPECT_GT(score, 70.0f);
  EXPECT_LT(score, 90.0f);
}

// The brush is placed 0.2 above the start and 0.1 onto the nail: it must touch the board in
// the first frame, and the surface it touches must lie above the start marker.
TEST_P(BoardGeometryTest, BrushPlacedAtTheStartTouchesTheBoard) {
  for (const float yaw : {180.0f, 160.0f, 200.0f}) {
    SCOPED_TRACE("yaw " + std::to_string(yaw));
    game::PaintboardViewController* board =
        PlaceBoard(GetParam().kind, 30 + yaw, 0, yaw, GetParam().nail);
    ASSERT_NE(board, nullptr);
    const Vec3 start = board->GetPaintboardStartPosition();
    const Vec3 brush = start + Vec3{0, 0.2f, 0.1f};
    engine::RaycastHit hit;
    ASSERT_TRUE(BoardBelow(brush, hit));
    EXPECT_LT(hit.distance - 1.0f, 0.1f);
    EXPECT_GT(hit.point.y - start.y, 0.1f);
    EXPECT_EQ(hit.collider->gameObject()->GetComponentInParent<game::PaintboardViewController>(),
              board);
  }
}

TEST_P(BoardGeometryTest, FrontAndBackMarkersAreFourUnitsApartAlongTheBoard) {
  game::PaintboardViewController* board = Board();
  ASSERT_NE(board, nullptr);
  const Vec3 front = board->front->position();
  const Vec3 back = board->back->position();
  EXPECT_NEAR(back.z - front.z, 4.0f, 1e-3f);  // the knuckle or the wrist comes first
  EXPECT_NEAR(back.x, front.x, 1e-3f);
}

// Every collider of the board is on "Paintboard" (where hops land) or "PlatformBlock" (solid
// for the held-down brush only), and nothing else is on those layers: a ray never finds a
// finger's skin or a nail.
TEST_P(BoardGeometryTest, CollidersAndOnlyCollidersAreOnTheBoardLayers) {
  game::PaintboardViewController* board = Board();
  ASSERT_NE(board, nullptr);
  const int paintboard = engine::LayerMask::NameToLayer("Paintboard");
  const int solid = engine::LayerMask::NameToLayer("PlatformBlock");
  std::vector<const GameObject*> stack{board->gameObject()};
  int landing = 0;
  while (!stack.empty()) {
    const GameObject* go = stack.back();
    stack.pop_back();
    const bool hasCollider = go->GetComponent<engine::Collider>() != nullptr;
    landing += go->layer() == paintboard ? 1 : 0;
    EXPECT_EQ(go->layer() == paintboard || go->layer() == solid, hasCollider) << go->name();
    for (const auto& child : go->children()) stack.push_back(child.get());
  }
  EXPECT_GT(landing, 0);
}

// A hop lands only on the chosen nail's finger, from just before its start on: a brush flying
// over the knuckle, the palm or the other fingers keeps falling as the hop was sized.
TEST_P(BoardGeometryTest, HopsLandOnlyOnTheChosenNailsFingerFromItsStartOn) {
  game::PaintboardViewController* board = Board();
  ASSERT_NE(board, nullptr);
  const Vec3 start = board->GetPaintboardStartPosition();
  const engine::Bounds nail = PaintedNail(*board)->bounds();
  const float front = board->front->position().z;
  const float back = board->back->position().z;
  int hits = 0;
  for (float z = front - 0.5f; z <= back + 0.5f; z += 0.05f) {
    for (float x = -3; x <= 3; x += 0.05f) {
      engine::RaycastHit hit;
      if (!BoardBelow({x, 5, z}, hit)) continue;
      ++hits;
      EXPECT_GE(z, start.z - 0.1f) << "x " << x;
      EXPECT_LE(std::abs(x - nail.center.x), 0.45f) << "z " << z;
    }
  }
  EXPECT_GT(hits, 0);
}

INSTANTIATE_TEST_SUITE_P(Nails, BoardGeometryTest, testing::ValuesIn(kNailCases),
                         [](const testing::TestParamInfo<NailCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ContentFixture, HandHasNoSurfaceBetweenItsFingersAtFingerHeight) {
  game::PaintboardViewController* hand = PlaceBoard(BoardKind::Hand, 20);
  ASSERT_NE(hand, nullptr);
  for (int i = 1; i + 1 < static_cast<int>(hand->nailRenderers.size()); ++i) {
    SCOPED_TRACE("between nails " + std::to_string(i) + " and " + std::to_string(i + 1));
    const engine::Bounds a = hand->nailRenderers[static_cast<std::size_t>(i)]->bounds();
    const engine::Bounds b = hand->nailRenderers[static_cast<std::size_t>(i) + 1]->bounds();
    const Vec3 between{(a.center.x + b.center.x) * 0.5f, 1.0f, (std::max(a.center.z, b.center.z))};
    engine::RaycastHit hit;
    if (BoardBelow(between, hit)) {
      EXPECT_LT(hit.point.y, -0.2f);
    }
  }
}

}  // namespace
}  // namespace contenttest
