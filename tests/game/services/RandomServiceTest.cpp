/*
 * Pins a random service's seeding, range limits and spread; each generator is seeded before its
 * first draw, so the statistical checks come out the same on every run.
 */
#include <gtest/gtest.h>

#include "game/services/RandomService.h"

namespace {

using game::RandomService;

TEST(RandomServiceTest, SameSeedSameSequence) {
  RandomService a, b;
  a.ChangeSeed(42);
  b.ChangeSeed(42);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(a.Int(), b.Int());
    EXPECT_EQ(a.Float(), b.Float());
  }
  RandomService byLevel, bySeed;
  byLevel.ChangeSeedByLevel(3);
  bySeed.ChangeSeed(610);  // 3 * 157 + 139
  EXPECT_EQ(byLevel.Int(1000), bySeed.Int(1000));
}

TEST(RandomServiceTest, RangesAndDegenerateRanges) {
  RandomService r;
  r.ChangeSeed(7);
  // Equal bounds give back the bound itself, although the upper one is otherwise excluded.
  EXPECT_EQ(r.Int(5, 5), 5);
  EXPECT_EQ(r.Float(2.0f, 2.0f), 2.0f);
  int trues = 0;
  for (int i = 0; i < 4000; ++i) {
    EXPECT_FALSE(r.Bool(0.0f));
    if (r.Bool(0.25f)) ++trues;
    const int v = r.Int(-3, 4);
    EXPECT_GE(v, -3);
    EXPECT_LT(v, 4);
    const float f = r.Float(1.0f, 3.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LT(f, 3.0f);
    EXPECT_LT(r.Int(), 0x7FFFFFFF);
  }
  EXPECT_NEAR(trues / 4000.0, 0.25, 0.03);
}

TEST(RandomServiceTest, ElementPicksEveryEntryUniformly) {
  RandomService r;
  r.ChangeSeed(11);
  const std::vector<int> nails = {0, 1, 2, 3, 4};
  int seen[5] = {};
  for (int i = 0; i < 5000; ++i) ++seen[r.Element(nails)];
  // 5000 draws over 5 entries give 1000 each with a standard deviation of about 28, so 120 allows
  // over four deviations.
  for (int n : seen) EXPECT_NEAR(n, 1000, 120);
  EXPECT_EQ(r.Element(std::vector<int>{9}), 9);
}

}  // namespace
