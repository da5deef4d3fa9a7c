#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"

namespace {

using engine::Vec3;
namespace math = engine::math;

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(EulerTest, AppliesZThenXThenY) {
  // Roll 90 about z turns +x into +y; pitch 90 about x then turns +y into +z;
  // yaw 90 about y turns +z into +x.
  const engine::Quat q = math::FromEuler({90, 90, 90});
  ExpectNear(q * Vec3{1, 0, 0}, Vec3{1, 0, 0});
  // A yaw of 180 faces -z.
  ExpectNear(math::FromEuler({0, 180, 0}) * Vec3{0, 0, 1}, Vec3{0, 0, -1});
}

TEST(EulerTest, RoundTripsAnglesIntoZeroTo360) {
  struct Case {
    Vec3 in, out;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},       {{0, 90, 0}, {0, 90, 0}},       {{0, -90, 0}, {0, 270, 0}},
      {{-90, 90, 0}, {270, 90, 0}}, {{30, 200, 10}, {30, 200, 10}}, {{0, 540, 0}, {0, 180, 0}},
      {{10, 20, 30}, {10, 20, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    ExpectNear(math::ToEuler(math::FromEuler(c.in)), c.out, 1e-2f);
  }
}

TEST(LookRotationTest, PointsForwardAlongTheGivenDirection) {
  for (const Vec3 dir : {Vec3{0, -1, 0}, Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{0.3f, 0.2f, 0.9f}}) {
    ExpectNear(math::LookRotation(dir) * Vec3{0, 0, 1}, glm::normalize(dir));
  }
}

TEST(BoundsTest, RotatedAndScaledBoxGrowsToItsCorners) {
  // A 2x1x4 box scaled by 2 on x and turned 90 degrees about y: world size 4 (z) by 1 by 4 (x).
  const engine::Mat4 m = glm::translate(engine::Mat4(1), Vec3{1, 2, 3}) *
                         glm::mat4_cast(math::FromEuler({0, 90, 0})) *
                         glm::scale(engine::Mat4(1), Vec3{2, 1, 1});
  const engine::Bounds b = engine::Bounds::Transformed(m, {0, 0, 0}, {2, 1, 4});
  ExpectNear(b.center, {1, 2, 3});
  ExpectNear(b.size(), {4, 1, 4});
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
  engine::Random::InitState(7);
  float first[5];
  for (float& f : first) f = engine::Random::Range(7.0f, 8.0f);
  engine::Random::InitState(7);
  for (float f : first) EXPECT_EQ(engine::Random::Range(7.0f, 8.0f), f);
  for (int i = 0; i < 1000; ++i) {
    const int v = engine::Random::Range(0, 3);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
    const float f = engine::Random::Range(-1.2f, 1.6f);
    EXPECT_GE(f, -1.2f);
    EXPECT_LE(f, 1.6f);
  }
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

}  // namespace
