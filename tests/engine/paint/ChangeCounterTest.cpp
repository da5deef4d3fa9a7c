/*
 * Checks the counter that tracks how many texels of a paint texture are still unpainted. Its total
 * is the texels it considers and its count those left, so total minus count is the painted part.
 * The counter that comes with each board serves as the reference for others that are masked, added
 * late or placed on another object, and the last test destroys texture and counter in either
 * order.
 */
#include <gtest/gtest.h>

#include "PaintTestSupport.h"
#include "engine/paint/ChangeCounter.h"

namespace {

using engine::ChangeCounter;
using engine::GameObject;
using engine::Vec3;
using painttest::kSize;

class ChangeCounterTest : public painttest::PaintFixture {};

TEST_F(ChangeCounterTest, AMaskNarrowsWhatIsCounted) {
  Board board = MakeQuad();
  // Only the half of the quad with negative x, and only texels whose centre is left of u 0.5.
  auto* byPoint = board.object->AddComponent<ChangeCounter>(
      [](const ChangeCounter::TexelSample& s) { return s.localPoint.x < 0; });
  auto* byUv = board.object->AddComponent<ChangeCounter>(
      [](const ChangeCounter::TexelSample& s) { return s.uv.x < 0.5f; });
  // Texel centres lie at (x + 0.5) / 100, so none falls on the dividing line: column 49 is at
  // 0.495 and column 50 at 0.505, which gives exactly 5000 texels a side.
  EXPECT_EQ(byPoint->total(), kSize * kSize / 2);
  EXPECT_EQ(byUv->total(), kSize * kSize / 2);

  // With the brush radius of 0.0813 the spot covers x from about 0.22 to 0.38, well clear of the
  // middle.
  const Vec3 hit{0.3017f, 0.0107f, 0.0123f};  // right half only
  Hit(hit);
  const int right = board.counter->total() - board.counter->count();
  ASSERT_GT(right, 0);
  EXPECT_EQ(byPoint->count(), byPoint->total());
  EXPECT_EQ(byUv->count(), byUv->total());

  Hit({-hit.x, hit.y, hit.z});  // the mirror image on the left half
  // The board's counter adds up both spots, so the first one is taken off again.
  const int left = board.counter->total() - board.counter->count() - right;
  EXPECT_NEAR(left, right, 2) << "mirror images paint (nearly) as many texels";
  EXPECT_EQ(byPoint->total() - byPoint->count(), left);
  EXPECT_EQ(byUv->total() - byUv->count(), left);
  board.texture->Clear();
  EXPECT_EQ(byPoint->count(), byPoint->total());
}

TEST_F(ChangeCounterTest, ACounterAddedLaterCountsThePaintAlreadyThere) {
  Board board = MakeQuad();
  Hit({0, 0, 0});
  const int painted = board.counter->total() - board.counter->count();
  auto* late = board.object->AddComponent<ChangeCounter>();
  EXPECT_EQ(late->total() - late->count(), painted);
  // Farther from the first spot than two radii (0.163), so this paints new texels that both
  // counters have to notice.
  Hit({0.3f, 0, 0});
  EXPECT_EQ(late->count(), board.counter->count());
}

TEST_F(ChangeCounterTest, CanCountATextureOnAnotherObject) {
  Board board = MakeQuad();
  GameObject* judge = GameObject::Create("judge");
  auto* counter = judge->AddComponent<ChangeCounter>();
  EXPECT_EQ(counter->paintableTexture(), nullptr);
  EXPECT_EQ(counter->total(), 0);
  counter->SetPaintableTexture(board.texture);
  EXPECT_EQ(counter->total(), kSize * kSize);
  Hit({0, 0, 0});
  EXPECT_EQ(counter->count(), board.counter->count());
}

TEST_F(ChangeCounterTest, OutlivingItsTextureLeavesItEmptyNotDangling) {
  Board board = MakeQuad();
  GameObject* judge = GameObject::Create("judge");
  auto* counter = judge->AddComponent<ChangeCounter>();
  counter->SetPaintableTexture(board.texture);
  Hit({0, 0, 0});
  engine_.scene().Destroy(board.texture);
  // The checks on the destroyed texture come after a frame, which lets the removal take effect.
  engine_.Frame(1 / 60.0f);
  EXPECT_EQ(counter->paintableTexture(), nullptr);
  EXPECT_EQ(counter->total(), 0);
  EXPECT_EQ(counter->count(), 0);
  EXPECT_EQ(board.counter->total(), 0) << "the counter beside it finds no texture either";
  Hit({0, 0, 0});  // nothing left to paint on, nothing to crash on

  // And a counter destroyed before its texture is forgotten by it.
  Board other = MakeQuad("other");
  engine_.scene().Destroy(other.counter);
  engine_.Frame(1 / 60.0f);
  Hit({0, 0, 0});
  other.texture->Clear();
}

}  // namespace
