/*
 * Checks which texels a spherical brush paints, with what colour, and what the counter and texture
 * version report afterwards. Most tests place quads in the world, hit them at world positions and
 * compare the result with a reach map worked out from the texel centres alone. Hit positions are
 * often slightly off round numbers, which keeps texels away from the sphere's edge, where rounding
 * would decide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PaintTestSupport.h"
#include "engine/paint/PaintSphere.h"
#include "engine/time/Time.h"

namespace {

using engine::Vec3;
using painttest::kSize;

class PaintSphereTest : public painttest::PaintFixture {};

TEST_F(PaintSphereTest, AStripeChangesTheCountByExactlyTheTexelsWithinTheSphere) {
  Board board = MakeQuad();
  board.object->transform().SetPosition({3, 1, -2});
  board.object->transform().SetEulerAngles({0, 20, 0});
  // Along the quad's x, a little above its surface, as a brush gliding over a nail paints.
  std::vector<Vec3> hits;
  // Thirteen hits run from x -0.3011 to 0.2233. Their spacing of 0.0437 is below the radius of
  // 0.0813, so neighbouring spots overlap and a texel hit several times must still count once.
  for (int k = 0; k <= 12; ++k) {
    hits.push_back(
        board.object->transform().TransformPoint({-0.3011f + 0.0437f * k, 0.0173f, 0.0131f}));
  }
  const auto expected = TexelsWithin(*board.object, hits, brush_->radius());
  // Guards against an empty check: with nothing in reach, an unpainted board would pass as well.
  ASSERT_GT(CountIn(expected), 500);

  ASSERT_EQ(board.counter->total(), kSize * kSize);
  ASSERT_EQ(board.counter->count(), kSize * kSize);
  for (const Vec3& h : hits) Hit(h);
  ExpectPainted(board, expected);
}

TEST_F(PaintSphereTest, PaintingTheSamePlaceTwiceChangesNothing) {
  Board board = MakeQuad();
  const Vec3 at{0.1f, 0.01f, -0.2f};
  Hit(at);
  ASSERT_GT(brush_->lastNewlyPainted(), 0);
  const int count = board.counter->count();
  const auto version = board.texture->version();
  // A copy is needed, as the layer itself is what the second hit could change.
  const std::vector<engine::Rgba8> texels(board.texture->texture().data(),
                                          board.texture->texture().data() + kSize * kSize);
  Hit(at);
  EXPECT_EQ(brush_->lastNewlyPainted(), 0);
  EXPECT_EQ(board.counter->count(), count);
  EXPECT_EQ(board.texture->version(), version) << "no texel changed, nothing to upload";
  EXPECT_TRUE(std::equal(texels.begin(), texels.end(), board.texture->texture().data()));

  // The same place in another colour repaints the texels but paints none anew.
  brush_->SetColor({0, 0, 1, 1});
  Hit(at);
  // The count tracks whether a texel was ever painted, not its colour, so it stays while the
  // version moves on.
  EXPECT_EQ(board.counter->count(), count);
  EXPECT_GT(board.texture->version(), version);
  int blue = 0, painted = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      painted += board.texture->IsPainted(x, y) ? 1 : 0;
      blue += board.texture->texture().GetPixel(x, y) == engine::Rgba8{0, 0, 255, 255} ? 1 : 0;
    }
  }
  EXPECT_EQ(blue, painted) << "every texel of the spot took the new colour";

  // And half strength over it blends, even where the last hit covered the texel fully.
  brush_->SetColor({1, 1, 1, 1});
  brush_->HandleHitPoint(false, 0, 0.5f, 0, at, engine::Quat{1, 0, 0, 0});
  // Turns the world position into a texel: local coordinates run from -0.5 to 0.5, so (0.1, -0.2)
  // lands at about column 60, row 30.
  const auto centre = board.object->transform().InverseTransformPoint(at);
  const int cx = static_cast<int>((centre.x + 0.5f) * kSize),
            cy = static_cast<int>((centre.z + 0.5f) * kSize);
  // Half white over blue gives 127.5 in red and green, rounded to 128, while blue stays at 255.
  EXPECT_EQ(board.texture->texture().GetPixel(cx, cy), (engine::Rgba8{128, 128, 255, 255}));
}

TEST_F(PaintSphereTest, NonUniformScaleAndRotationGiveAnEllipseOfTexels) {
  Board board = MakeQuad();
  board.object->transform().SetPosition({0, 0, 5});
  board.object->transform().SetEulerAngles({0, 30, 0});
  board.object->transform().SetLocalScale({2, 1, 0.5f});
  brush_->SetRadius(0.2f);
  // Local y 0 puts the sphere's centre on the surface, so the quad cuts it at its full radius; a
  // hit above it would paint a smaller ellipse.
  const Vec3 hit = board.object->transform().TransformPoint({0.013f, 0, 0.021f});
  const auto expected = TexelsWithin(*board.object, std::span(&hit, 1), 0.2f);
  Hit(hit);
  ExpectPainted(board, expected);

  // Stretched twice along x and squeezed along z, the painted texels span four times as
  // many rows (v, along z) as columns (u, along x).
  int minX = kSize, maxX = -1, minY = kSize, maxY = -1;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (!board.texture->IsPainted(x, y)) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  EXPECT_NEAR(maxX - minX + 1, 20, 1);  // 2 * 0.2 / 2 of the quad's width
  EXPECT_NEAR(maxY - minY + 1, 80, 1);  // 2 * 0.2 / 0.5
}

TEST_F(PaintSphereTest, InactiveObjectsAndDisabledTexturesAreNotPainted) {
  Board shown = MakeQuad("shown");
  Board hidden = MakeQuad("hidden");
  Board disabled = MakeQuad("disabled");
  hidden.object->SetActive(false);
  disabled.texture->SetEnabled(false);
  // The three quads lie in the same place, so this one hit would reach them all; only the
  // switched-off ones stay untouched.
  Hit({0, 0, 0});
  EXPECT_LT(shown.counter->count(), kSize * kSize);
  EXPECT_EQ(hidden.counter->count(), kSize * kSize);
  EXPECT_EQ(disabled.counter->count(), kSize * kSize);

  // Shown again, they take paint like any other.
  hidden.object->SetActive(true);
  disabled.texture->SetEnabled(true);
  Hit({0, 0, 0});
  // The counts can match because the second hit on the shown quad repeated the first and painted
  // nothing new there.
  EXPECT_EQ(hidden.counter->count(), shown.counter->count());
  EXPECT_EQ(disabled.counter->count(), shown.counter->count());
}

TEST_F(PaintSphereTest, PaintFollowsTheObjectWhenItMoves) {
  Board board = MakeQuad();
  Hit({0, 0, 0});
  // Removes the paint of the old place, so that the check below sees the second hit alone.
  board.texture->Clear();
  board.object->transform().SetPosition({0.3f, 0, 0.1f});
  const Vec3 hit{0.3f + 0.011f, 0.01f, 0.1f + 0.017f};
  const auto expected = TexelsWithin(*board.object, std::span(&hit, 1), brush_->radius());
  Hit(hit);
  ExpectPainted(board, expected);
}

TEST_F(PaintSphereTest, PreviewsPressureAndOpacity) {
  Board board = MakeQuad();
  const auto version = board.texture->version();
  engine_.Frame(1 / 60.0f);
  // The first argument marks a preview: the brush records the frame and radius but leaves the
  // texture as it is.
  brush_->HandleHitPoint(true, 0, 1, 0, {0, 0, 0}, engine::Quat{1, 0, 0, 0});
  EXPECT_EQ(board.counter->count(), kSize * kSize) << "a preview paints nothing";
  EXPECT_EQ(board.texture->version(), version);
  EXPECT_EQ(brush_->preview().frame, engine::Time::frameCount());
  EXPECT_EQ(brush_->preview().radius, brush_->radius());

  brush_->HandleHitPoint(false, 0, 0.0f, 0, {0, 0, 0}, engine::Quat{1, 0, 0, 0});
  EXPECT_EQ(board.counter->count(), kSize * kSize) << "no pressure, no paint";

  // Half strength lays half the colour over the base and still counts the texel painted.
  brush_->SetColor({0, 0, 0, 1});
  brush_->HandleHitPoint(false, 0, 0.5f, 0, {0.0013f, 0, 0.0017f}, engine::Quat{1, 0, 0, 0});
  EXPECT_LT(board.counter->count(), kSize * kSize);
  // The hit falls at 50.13 and 50.17 in texels, hence pixel (50, 50). Half black over white gives
  // 127.5, rounded to 128, and alpha stays full.
  EXPECT_EQ(board.texture->texture().GetPixel(50, 50), (engine::Rgba8{128, 128, 128, 255}));
}

TEST_F(PaintSphereTest, OneHitPaintsEveryTextureItReaches) {
  Board left = MakeQuad("left");
  Board right = MakeQuad("right");
  Board far = MakeQuad("far");
  // The left quad covers x -1 to 0 and the right one 0 to 1, so a hit near x 0 reaches across the
  // seam. The far quad begins at z 2.5, out of reach.
  left.object->transform().SetPosition({-0.5f, 0, 0});
  right.object->transform().SetPosition({0.5f, 0, 0});
  far.object->transform().SetPosition({0, 0, 3});
  Hit({0.0031f, 0, 0.0047f});
  EXPECT_LT(left.counter->count(), kSize * kSize);
  EXPECT_LT(right.counter->count(), kSize * kSize);
  EXPECT_EQ(far.counter->count(), kSize * kSize);
  // The brush reports the sum over both textures it painted, not just the last one.
  EXPECT_EQ(brush_->lastNewlyPainted(),
            2 * kSize * kSize - left.counter->count() - right.counter->count());
}

}  // namespace
