/*
 * Checks that tweens of position, scale and rotation start from the value found when their delay
 * ends, reach their target and leave other axes alone. Tables pair a function that makes a tween
 * with ones that read and write the same property in the same space, so one loop covers world and
 * local variants. Rotations are compared by the angle between them. Full turns are also sampled
 * frame by frame, because a final rotation cannot tell 720 degrees from none.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "TweenFixture.h"
#include "engine/math/Math.h"

namespace {

using engine::Ease;
using engine::Quat;
using engine::Transform;
using engine::Tween;
using engine::Vec3;
namespace math = engine::math;
namespace tween = engine::tween;

// Degrees between two rotations, whatever the sign of the quaternions.
float AngleBetween(const Quat& a, const Quat& b) {
  // The dot product of two unit quaternions is the cosine of half the angle between them. Rounding
  // can push it slightly above 1, where acos gives NaN, hence the limit. The result lies between 0
  // and 180, so a turn of 270 degrees reads as 90.
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return 2 * std::acos(d) * math::kRadToDeg;
}

// acos is steep near 1: a dot product one float step below 1 already reads as about 0.04 degrees,
// so a much tighter limit would fail on rounding alone.
MATCHER_P(NearRotation, expected, "") { return AngleBetween(arg, expected) < 0.05f; }

MATCHER_P2(NearVec, expected, tolerance, "") {
  return math::Approximately(arg, expected, tolerance);
}

// The objects hang under a parent that is moved, turned and scaled, so that world and local
// values differ and a tween that mixes them up misses its target.
class TransformTweenTest : public tweentest::TweenFixture {
 protected:
  TransformTweenTest() {
    parent_->transform().SetPosition({10, 0, 0});
    parent_->transform().SetLocalEulerAngles({0, 90, 0});
    parent_->transform().SetLocalScale({2, 2, 2});
  }
  Transform& NewChild() {
    Transform& t = NewObject("child", &parent_->transform())->transform();
    t.SetLocalPosition({1, 1, 1});
    return t;
  }
  engine::GameObject* parent_ = NewObject("parent");
};

// `read` and `write` must use the space that the tween from `make` works in, or the expected
// values would not apply.
struct VectorCase {
  const char* name;
  std::function<Tween*(Transform&)> make;
  std::function<Vec3(const Transform&)> read;
  std::function<void(Transform&, const Vec3&)> write;
  Vec3 movedTo;  // written during the delay: the tween must start from here
  // For a tween of one axis the other two components equal those of `movedTo`.
  Vec3 expectedEnd;
};

Vec3 World(const Transform& t) { return t.position(); }
Vec3 Local(const Transform& t) { return t.localPosition(); }
Vec3 LocalScale(const Transform& t) { return t.localScale(); }
void SetWorld(Transform& t, const Vec3& v) { t.SetPosition(v); }
void SetLocal(Transform& t, const Vec3& v) { t.SetLocalPosition(v); }
void SetLocalScale(Transform& t, const Vec3& v) { t.SetLocalScale(v); }

TEST_F(TransformTweenTest, MovesAndScalesReachTheirTargetFromWhereTheyStartAfterTheDelay) {
  const VectorCase cases[] = {
      {"Move",
       [](Transform& t) {
         return tween::Move(t, {1, 2, 3}, 0.5f);
       },
       World,
       SetWorld,
       {4, 4, 4},
       {1, 2, 3}},
      {"MoveX",
       [](Transform& t) { return tween::MoveX(t, 7, 0.5f); },
       World,
       SetWorld,
       {4, 5, 6},
       {7, 5, 6}},
      {"MoveY",
       [](Transform& t) { return tween::MoveY(t, 7, 0.5f); },
       World,
       SetWorld,
       {4, 5, 6},
       {4, 7, 6}},
      {"MoveZ",
       [](Transform& t) { return tween::MoveZ(t, 7, 0.5f); },
       World,
       SetWorld,
       {4, 5, 6},
       {4, 5, 7}},
      {"LocalMove",
       [](Transform& t) {
         return tween::LocalMove(t, {1, 2, 3}, 0.5f);
       },
       Local,
       SetLocal,
       {4, 4, 4},
       {1, 2, 3}},
      {"LocalMoveX",
       [](Transform& t) { return tween::LocalMoveX(t, -3, 0.5f); },
       Local,
       SetLocal,
       {4, 5, 6},
       {-3, 5, 6}},
      {"LocalMoveY",
       [](Transform& t) { return tween::LocalMoveY(t, -3, 0.5f); },
       Local,
       SetLocal,
       {4, 5, 6},
       {4, -3, 6}},
      {"LocalMoveZ",
       [](Transform& t) { return tween::LocalMoveZ(t, -3, 0.5f); },
       Local,
       SetLocal,
       {4, 5, 6},
       {4, 5, -3}},
      {"Scale",
       [](Transform& t) {
         return tween::Scale(t, {3, 2, 1}, 0.5f);
       },
       LocalScale,
       SetLocalScale,
       {0.5f, 0.5f, 0.5f},
       {3, 2, 1}},
  };
  for (const VectorCase& c : cases) {
    Transform& t = NewChild();
    const double start = Now();
    c.make(t)->SetDelay(0.25f)->SetEase(Ease::Linear);
    // Half of the delay has passed, so the tween exists but has not started. One that had read its
    // start when it was made would ignore the value written next.
    RunUntil(start + 0.125);
    c.write(t, c.movedTo);
    // The delay plus half of the 0.5 s duration. With a linear ease the value is then the average
    // of start and end: MoveX from (4, 5, 6) to x = 7 is at (5.5, 5, 6).
    RunUntil(start + 0.25 + 0.25);
    EXPECT_THAT(c.read(t), NearVec((c.movedTo + c.expectedEnd) * 0.5f, 1e-4f)) << c.name;
    RunUntil(start + 0.75);
    EXPECT_THAT(c.read(t), NearVec(c.expectedEnd, 1e-4f)) << c.name;
  }
}

TEST_F(TransformTweenTest, SingleAxisMoveLeavesTheOtherAxesToWhateverElseMovesThem) {
  Transform& t = NewChild();
  tween::MoveX(t, 20, 0.5f);
  // The parent is turned about y only, so local y maps to world y alone and this tween does not
  // disturb the world x driven by the other.
  tween::LocalMoveY(t, 4, 0.5f);  // another axis, another space: both hold
  // 40 frames are 0.625 s, which outlasts both tweens and pushes the object 10 units along z.
  for (int i = 0; i < 40; ++i) {
    // The walker reads the whole position and writes it back with only z changed. If MoveX wrote
    // back a z remembered from its start, these pushes would be lost.
    Vec3 p = t.position();
    p.z += 0.25f;  // a walker that pushes the object along z every frame
    t.SetPosition(p);
    Frames(1);
  }
  EXPECT_NEAR(t.position().x, 20.0f, 1e-4f);
  EXPECT_NEAR(t.localPosition().y, 4.0f, 1e-4f);
  EXPECT_NEAR(t.position().z, parent_->transform().TransformPoint({1, 1, 1}).z + 40 * 0.25f, 1e-3f);
}

struct RotationCase {
  const char* name;
  std::function<Tween*(Transform&, const Vec3&)> make;
  std::function<Quat(const Transform&)> read;
  std::function<void(Transform&, const Quat&)> write;
};

TEST_F(TransformTweenTest, RotationsTakeTheShortWayFromWhereTheyStartAfterTheDelay) {
  const RotationCase cases[] = {
      {"Rotate", [](Transform& t, const Vec3& e) { return tween::Rotate(t, e, 0.5f); },
       [](const Transform& t) { return t.rotation(); },
       [](Transform& t, const Quat& q) { t.SetRotation(q); }},
      {"LocalRotate", [](Transform& t, const Vec3& e) { return tween::LocalRotate(t, e, 0.5f); },
       [](const Transform& t) { return t.localRotation(); },
       [](Transform& t, const Quat& q) { t.SetLocalRotation(q); }},
  };
  for (const RotationCase& c : cases) {
    Transform& t = NewChild();
    const double start = Now();
    c.make(t, {0, 350, 0})->SetDelay(0.25f)->SetEase(Ease::Linear);
    RunUntil(start + 0.125);
    c.write(t, math::FromEuler({0, 20, 0}));
    // From 20 to 350 the short way is 30 degrees back, through 5.
    RunUntil(start + 0.5);
    // Halfway through a linear turn. The long way round, 330 degrees forward, would be at 185
    // here.
    EXPECT_THAT(c.read(t), NearRotation(math::FromEuler({0, 5, 0}))) << c.name;
    RunUntil(start + 0.75);
    EXPECT_THAT(c.read(t), NearRotation(math::FromEuler({0, 350, 0}))) << c.name;
  }
}

TEST_F(TransformTweenTest, RotationToAnglesReachesThemExactlyWithAnOvershootingEase) {
  Transform& t = NewChild();
  tween::LocalRotate(t, {-90, 0, 0}, 0.5f)->SetEase(Ease::OutBack);
  float largest = 0;
  // 32 frames are exactly the 0.5 s duration, so the last sample is the final rotation.
  for (int i = 0; i < 32; ++i) {
    Frames(1);
    // The child starts without local rotation, so this is the swing so far. The angle has no sign:
    // -95 degrees measures 95.
    largest = std::max(largest, AngleBetween(t.localRotation(), Quat{1, 0, 0, 0}));
  }
  EXPECT_GT(largest, 95.0f) << "out-back swings past the target";
  EXPECT_THAT(t.localRotation(), NearRotation(math::FromEuler({-90, 0, 0})));
}

// Follows a spin frame by frame and adds up how far it turned.
struct SpinTrace {
  // Adds unsigned angles of at most 180 per sample, so a trace needs a sample every frame. The
  // fastest single turn here, 720 degrees in 96 frames at the cubic's peak slope of 3, makes 22.5
  // degrees a frame.
  float turned = 0;
  float upDrift = 0;
  Quat last;
  Vec3 up;
  // Takes the current rotation as reference, so it must be made before the first frame of the
  // turn.
  explicit SpinTrace(const Transform& t) : last(t.localRotation()), up(t.up()) {}
  void Sample(const Transform& t) {
    turned += AngleBetween(last, t.localRotation());
    upDrift = std::max(upDrift, glm::length(t.up() - up));
    last = t.localRotation();
  }
};

TEST_F(TransformTweenTest, TurnOf720AboutTheOwnAxisPassesThrough360AndEndsWhereItStarted) {
  Transform& t = NewObject("brush")->transform();
  // Tilted so that the object's own y axis differs from the parent's: a turn about the parent's y
  // would swing the up vector round and show as drift.
  const Quat start = math::FromEuler({30, 45, 0});
  t.SetLocalRotation(start);
  tween::LocalAxisRotate(t, {0, 1, 0}, 720, 1.5f)->SetEase(Ease::InOutCubic);
  SpinTrace trace(t);
  for (int frame = 1; frame <= 96; ++frame) {
    Frames(1);
    trace.Sample(t);
    // InOutCubic(0.5) = 0.5, which is 360 degrees. The rotation alone would also match an object
    // that never moved, so the summed angle is checked as well.
    if (frame == 48) {
      EXPECT_THAT(t.localRotation(), NearRotation(start)) << "one full turn at half time";
      EXPECT_NEAR(trace.turned, 360.0f, 0.5f);
    }
    if (frame == 24) {
      // InOutCubic(0.25) = 0.0625 of 720 degrees.
      EXPECT_THAT(t.localRotation(), NearRotation(start * math::AngleAxis(45, {0, 1, 0})));
    }
  }
  EXPECT_NEAR(trace.turned, 720.0f, 0.5f);
  EXPECT_LT(trace.upDrift, 1e-4f) << "a turn about the own y axis keeps the own up";
  EXPECT_THAT(t.localRotation(), NearRotation(start));
}

// Each turn must add its own increment to the current rotation. If each wrote a rotation computed
// from its start, the later one would win and the sum would be 720. The final rotation is the same
// either way, so only the trace can tell.
TEST_F(TransformTweenTest, OverlappingTurnsOfOneObjectAddUp) {
  Transform& t = NewObject("brush")->transform();
  tween::LocalAxisRotate(t, {0, 1, 0}, 720, 1.5f)->SetEase(Ease::InOutCubic);
  tween::LocalAxisRotate(t, {0, 1, 0}, 720, 1.5f)->SetEase(Ease::InOutCubic);
  SpinTrace trace(t);
  for (int frame = 1; frame <= 96; ++frame) {
    Frames(1);
    trace.Sample(t);
  }
  EXPECT_NEAR(trace.turned, 1440.0f, 1.0f);
  EXPECT_THAT(t.localRotation(), NearRotation(Quat{1, 0, 0, 0}));
}

struct AxisTurnCase {
  Vec3 startEuler;
  Vec3 axis;
  float degrees;
};

TEST_F(TransformTweenTest, AxisTurnIsAboutTheObjectsOwnAxisFromWhereItStarts) {
  const AxisTurnCase cases[] = {
      {{0, 90, 0}, {1, 0, 0}, 90},
      {{30, 0, 0}, {0, 0, 1}, -45},
      {{10, 20, 30}, {1, 1, 0}, 120},  // an axis that is not unit length
      {{0, 0, 0}, {0, 0, 1}, 36},
  };
  for (const AxisTurnCase& c : cases) {
    Transform& t = NewChild();
    const double start = Now();
    tween::LocalAxisRotate(t, c.axis, c.degrees, 0.25f)->SetDelay(0.125f);
    // Two frames are about 0.03 s, well inside the 0.125 s delay.
    Frames(2);
    t.SetLocalEulerAngles(c.startEuler);  // during the delay
    RunUntil(start + 0.5);
    // The turn stands on the right so that it is about the object's own axis; in the other order
    // it would be about the parent's.
    const Quat expected = math::FromEuler(c.startEuler) * math::AngleAxis(c.degrees, c.axis);
    EXPECT_THAT(t.localRotation(), NearRotation(expected))
        << "start " << c.startEuler.x << "," << c.startEuler.y << "," << c.startEuler.z;
  }
}

}  // namespace
