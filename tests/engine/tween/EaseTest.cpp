/*
 * Checks the easing curves in two ways: against a table of known values, and by properties that
 * hold across whole families, such as fixed end points, in/out symmetry and the effect of the
 * overshoot argument. Everything goes through EvaluateEase, which keeps no state visible here, so
 * the tests are independent of each other.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EvaluateEase;

// Kept by hand: a curve missing from this list is not covered by the end point test.
constexpr Ease kAllEases[] = {
    Ease::Linear,    Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
    Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,    Ease::OutSine,   Ease::InOutSine,
    Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InBack,     Ease::OutBack,   Ease::InOutBack,
};

// One sample of a curve. t may lie outside [0, 1], which is how the table tests clamping.
struct KnownPoint {
  Ease ease;
  float t;
  float expected;
};

// Worked out by hand from Penner's equations with the default overshoot 1.70158.
constexpr KnownPoint kKnownPoints[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.3f, 0.108f},  // a course of 50 + 150 * 0.108 = 66.2 units at level 3
    {Ease::InOutCubic, 0.5f, 0.5f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InOutCirc, 0.75f, 0.9330127f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::InExpo, 0.0f, 0.0f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::OutExpo, 1.0f, 1.0f},
    {Ease::InOutExpo, 1.0f, 0.99951172f},  // the classic form stops short of 1
    {Ease::InOutExpo, 0.0f, 0.00048828f},
    {Ease::InOutExpo, 0.5f, 0.5f},
    {Ease::InOutExpo, 0.1f, 0.00195313f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::OutBack, 0.58f, 1.1000f},  // the deepest swing past the end
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InOutBack, 0.75f, 1.0996818f},
    // Progress outside [0, 1] is clamped.
    {Ease::OutQuad, -0.5f, 0.0f},
    {Ease::OutQuad, 1.5f, 1.0f},
    {Ease::OutBack, 2.0f, 1.0f},
};

TEST(EaseTest, CurvesGiveTheirKnownValues) {
  // The tolerance leaves room for the table's rounded decimals. As an example, out-quad at 0.25 is
  // 1 - 0.75 * 0.75 = 0.4375.
  for (const KnownPoint& p : kKnownPoints) {
    EXPECT_NEAR(EvaluateEase(p.ease, p.t), p.expected, 2e-5f)
        << engine::ToString(p.ease) << " at t = " << p.t;
  }
}

TEST(EaseTest, EveryCurveButTheInOutExponentialRunsFromZeroToOne) {
  for (const Ease ease : kAllEases) {
    // This curve starts at 0.00048828 and ends at 0.99951172, as the table has it, far outside the
    // tolerance used here.
    if (ease == Ease::InOutExpo) continue;
    EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-6f) << engine::ToString(ease);
    EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-6f) << engine::ToString(ease);
  }
}

// An out curve is its in curve turned half a circle: out-quad at 0.25 equals 1 - in-quad at 0.75,
// which is 1 - 0.5625 = 0.4375.
TEST(EaseTest, OutCurvesMirrorInCurves) {
  const std::pair<Ease, Ease> pairs[] = {
      {Ease::InQuad, Ease::OutQuad}, {Ease::InCubic, Ease::OutCubic},
      {Ease::InSine, Ease::OutSine}, {Ease::InCirc, Ease::OutCirc},
      {Ease::InExpo, Ease::OutExpo}, {Ease::InBack, Ease::OutBack}};
  for (const auto& [in, out] : pairs) {
    // 0.125 is exact in binary, so the sum gathers no error and the loop does reach t = 1.
    for (float t = 0; t <= 1.0f; t += 0.125f) {
      EXPECT_NEAR(EvaluateEase(out, t), 1 - EvaluateEase(in, 1 - t), 1e-5f)
          << engine::ToString(out) << " at t = " << t;
    }
  }
}

TEST(EaseTest, BackCurvesSwingPastTheirEnds) {
  float lowestIn = 0;
  float highestOut = 0;
  for (int i = 0; i <= 100; ++i) {
    // Divided from an integer, because 0.01 is not exact in binary and adding it up would drift
    // and could miss the last sample.
    const float t = static_cast<float>(i) / 100;
    lowestIn = std::min(lowestIn, EvaluateEase(Ease::InBack, t));
    highestOut = std::max(highestOut, EvaluateEase(Ease::OutBack, t));
    EXPECT_GE(EvaluateEase(Ease::OutBack, t), 0.0f) << "out-back never goes below its start";
  }
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f) << "in-back dips below 0 early";
  // The extremes are taken from 101 samples, which need not hit the exact turning point, hence the
  // wider tolerance.
  EXPECT_NEAR(lowestIn, -0.1f, 2e-3f);
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.9f), 1.0f) << "out-back overshoots late";
  EXPECT_NEAR(highestOut, 1.1f, 2e-3f);
}

TEST(EaseTest, OvershootShapesTheBackCurves) {
  // No overshoot leaves a plain cubic; a larger one swings further.
  for (float t = 0; t <= 1.0f; t += 0.125f) {
    // With overshoot s, in-back is t * t * ((s + 1) * t - s), so s = 0 leaves t cubed.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, t, 0.0f), EvaluateEase(Ease::OutCubic, t), 1e-6f);
    EXPECT_NEAR(EvaluateEase(Ease::InBack, t, 0.0f), EvaluateEase(Ease::InCubic, t), 1e-6f);
  }
  // At 0.6 the out curve rises from about 1.099 to 1.224 when the overshoot grows to 3; at 0.3 the
  // in curve sinks from about -0.080 to -0.162.
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.6f, 3.0f), EvaluateEase(Ease::OutBack, 0.6f));
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f, 3.0f), EvaluateEase(Ease::InBack, 0.3f));
  // The other curves ignore it.
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, 0.5f, 3.0f), 0.75f);
}

}  // namespace
