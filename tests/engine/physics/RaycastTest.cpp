/*
 * Checks ray casts against boxes, spheres and capsules: which collider is found, at what distance,
 * and with which point and normal. Tests place colliders through the fixture and cast through the
 * static Physics functions, which work on the running engine. Distance limits, layer masks,
 * disabled or moved colliders and malformed input are covered as well. Expected distances are
 * worked out by hand from the shapes. The last test has no fixture, to show what a cast does
 * without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::RaycastHit;
using engine::Vec3;
using physics_test::ExpectNear;

// Turns degrees into radians for std::sin and std::cos; the engine's own angles are given in
// degrees.
constexpr float kDeg = engine::math::kDegToRad;

class RaycastTest : public physics_test::PhysicsFixture {
 protected:
  // The collider hit by a cast, or nullptr.
  Collider* HitBy(const Vec3& origin, const Vec3& direction, int mask = LayerMask::kEverything,
                  float maxDistance = 100) {
    RaycastHit hit;
    // The hit is read only when the cast succeeds, so a miss gives nullptr.
    return Physics::Raycast(origin, direction, maxDistance, mask, hit) ? hit.collider : nullptr;
  }
};

TEST_F(RaycastTest, FindsTheNearestOfSeveralHits) {
  // The farthest box is made first and the middle one last, so neither the order of creation nor
  // its reverse gives the right answer by chance.
  auto* far = MakeBox("far", {0, 0, 10}, {1, 1, 1});
  auto* near = MakeBox("near", {0, 0, 4}, {1, 1, 1});
  MakeBox("mid", {0, 0, 7}, {1, 1, 1});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask::kEverything, hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_EQ(hit.transform, &near->transform());
  // The near face of a unit box at z = 4 lies at 4 - 0.5 = 3.5, and its normal points back at the
  // ray.
  EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
  ExpectNear(hit.point, {0, 0, 3.5f});
  ExpectNear(hit.normal, {0, 0, -1});

  // The direction is made unit: distances stay in world units.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 5}, 100, LayerMask::kEverything, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);

  // The length limits the cast; the far side of the nearest box is not a hit either.
  EXPECT_EQ(HitBy({0, 0, 0}, {0, 0, 1}, LayerMask::kEverything, 3.4f), nullptr);
  // The limit is inclusive: a face at exactly the maximum distance is hit, while 3.4 falls short.
  EXPECT_EQ(HitBy({0, 0, 0}, {0, 0, 1}, LayerMask::kEverything, 3.5f), near);
  EXPECT_EQ(HitBy({0, 0, 20}, {0, 0, -1}), far);
  EXPECT_EQ(HitBy({0, 0, 0}, {0, 0, -1}), nullptr);
}

TEST_F(RaycastTest, TheMaskChoosesWhichLayersAreHit) {
  const int paintboard = LayerMask::NameToLayer("Paintboard");
  const int platform = LayerMask::NameToLayer("PlatformBlock");
  // The tops lie at y = -0.9, -2.5 and -5.5 below the ray's start. The board is met first, so the
  // deeper ones are found only when the mask leaves out what lies above them.
  auto* board = MakeBox("board", {0, -1, 0}, {1, 0.2f, 1}, paintboard);
  auto* block = MakeBox("block", {0, -3, 0}, {1, 1, 1}, platform);
  auto* ground = MakeBox("ground", {0, -6, 0}, {10, 1, 10}, 0);

  struct Case {
    const char* what;
    int mask;
    Collider* expected;
  };
  const Case cases[] = {
      {"boards", LayerMask::GetMask("Paintboard"), board},
      {"blocks", LayerMask::GetMask("PlatformBlock"), block},
      {"boards and blocks", LayerMask::GetMask("Paintboard", "PlatformBlock"), board},
      {"default", LayerMask::GetMask("Default"), ground},
      {"everything", LayerMask::kEverything, board},
      {"other layers", LayerMask::GetMask("Water", "UI"), nullptr},
      {"nothing", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HitBy({0, 0, 0}, {0, -1, 0}, c.mask), c.expected);
  }

  // The layer is read at cast time.
  ground->gameObject()->SetLayer(paintboard);
  // The board must give up its layer too, or it would still be hit before the ground.
  board->gameObject()->SetLayer(0);
  EXPECT_EQ(HitBy({0, 0, 0}, {0, -1, 0}, LayerMask::GetMask("Paintboard")), ground);
}

TEST_F(RaycastTest, IgnoreRaycastLayerIsSkippedOnlyByTheDefaultMask) {
  auto* hidden = MakeBox("hidden", {0, 0, 3}, {1, 1, 1}, LayerMask::NameToLayer("Ignore Raycast"));
  auto* behind = MakeBox("behind", {0, 0, 6}, {1, 1, 1});
  // The short form uses the default mask. It passes the hidden box and hits the one behind, at
  // 5.5.
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  // Within 4 units there is only the hidden box, its face at 2.5, so the cast finds nothing.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
  EXPECT_EQ(HitBy({0, 0, 0}, {0, 0, 1}, LayerMask::kDefaultRaycastLayers), behind);
  EXPECT_EQ(HitBy({0, 0, 0}, {0, 0, 1}, LayerMask::kEverything), hidden);
}

TEST_F(RaycastTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
  GameObject* holder = Place("holder", {0, 0, 0});
  GameObject* nearObject = Place("near", {0, 0, 3}, {0, 0, 0}, &holder->transform());
  auto* near = nearObject->AddComponent<engine::BoxCollider>();
  auto* far = MakeBox("far", {0, 0, 8}, {1, 1, 1});

  struct Case {
    const char* what;
    // Each hide is paired with a show that undoes it, because all cases share the same objects.
    std::function<void()> hide;
    std::function<void()> show;
  };
  const Case cases[] = {
      {"collider disabled", [&] { near->SetEnabled(false); }, [&] { near->SetEnabled(true); }},
      {"object inactive", [&] { nearObject->SetActive(false); },
       [&] { nearObject->SetActive(true); }},
      {"parent inactive", [&] { holder->SetActive(false); }, [&] { holder->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Also proves that the previous case put the collider back.
    ASSERT_EQ(HitBy({0, 0, 0}, {0, 0, 1}), near);
    c.hide();
    // The ray must go on to the far box, not merely fail to report the near one.
    EXPECT_EQ(HitBy({0, 0, 0}, {0, 0, 1}), far);
    c.show();
    EXPECT_EQ(HitBy({0, 0, 0}, {0, 0, 1}), near);
  }

  // A collider (or object) that is destroyed leaves at the end of the frame for good.
  engine.scene().Destroy(near);
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(HitBy({0, 0, 0}, {0, 0, 1}), far);
  engine.scene().Destroy(far->gameObject());
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(HitBy({0, 0, 0}, {0, 0, 1}), nullptr);
  EXPECT_EQ(world().colliderCount(), 0u);
}

TEST_F(RaycastTest, CollidersAreHitWhereTheirObjectsAreNow) {
  auto* box = MakeBox("box", {0, -1, 0}, {1, 1, 1});
  EXPECT_EQ(HitBy({0, 0, 0}, {0, -1, 0}), box);  // caches the box at its first place

  box->transform().SetPosition({5, -2, 0});
  // The cast at the old place would still hit if the shape kept from the first cast were used
  // again.
  EXPECT_EQ(HitBy({0, 0, 0}, {0, -1, 0}), nullptr);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, -1, 0}, 10, LayerMask::kEverything, hit));
  // The top lies at -2 + 0.5 = -1.5, and the ray starts at y = 0.
  EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);

  // Moving a parent moves the collider below it; so does a new size.
  GameObject* parent = Place("parent", {0, 0, 0});
  box->transform().SetParent(&parent->transform());
  // Only the parent is touched: the box goes from (5, -2, 0) to (5, -2, 10) without a change to
  // its own transform.
  parent->transform().SetPosition({0, 0, 10});
  EXPECT_EQ(HitBy({5, 0, 0}, {0, -1, 0}), nullptr);
  ASSERT_TRUE(Physics::Raycast({5, 0, 10}, {0, -1, 0}, 10, LayerMask::kEverything, hit));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
  box->SetSize({1, 3, 1});
  ASSERT_TRUE(Physics::Raycast({5, 0, 10}, {0, -1, 0}, 10, LayerMask::kEverything, hit));
  // At a height of 3 the top rises to -2 + 1.5 = -0.5.
  EXPECT_NEAR(hit.distance, 0.5f, 1e-5f);
  box->SetCenter({0, -1, 0});
  ASSERT_TRUE(Physics::Raycast({5, 0, 10}, {0, -1, 0}, 10, LayerMask::kEverything, hit));
  // The lowered centre brings the top back down to -1.5.
  EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
}

// A board 2 wide and 6 long (a unit box scaled by (2, 0.2, 6)), top at y = 0.1, turned by
// 20 degrees about y: rays straight down hit its top only inside the turned footprint.
TEST_F(RaycastTest, RotatedNonUniformlyScaledBoxIsHitInsideItsTurnedFootprint) {
  // The scale is uneven and the board turned, so a test against the world box or with swapped axes
  // would give wrong answers in the cases below.
  auto* board = MakeBox("board", {0, 0, 0}, {1, 1, 1}, 0, {0, 20, 0});
  board->transform().SetLocalScale({2, 0.2f, 6});
  // Unit vectors of the turned board. Along it the half length is 3, so 2.9 hits and 3.1 misses;
  // across it the half width is 1, so 0.95 hits and 1.05 misses.
  const Vec3 along{std::sin(20 * kDeg), 0, std::cos(20 * kDeg)};    // the board's local z
  const Vec3 across{std::cos(20 * kDeg), 0, -std::sin(20 * kDeg)};  // the board's local x

  struct Case {
    const char* what;
    Vec3 ground;
    bool hits;
  };
  const Case cases[] = {
      {"centre", {0, 0, 0}, true},
      {"near the far end", along * 2.9f, true},
      {"past the far end", along * 3.1f, false},
      {"near the side", across * 0.95f, true},
      {"past the side", across * 1.05f, false},
      {"near a corner", along * 2.9f - across * 0.95f, true},
      // Inside the world box around the board, outside the board itself.
      {"corner of the world box", {1.9f, 0, -0.5f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool hits =
        Physics::Raycast(c.ground + Vec3{0, 5, 0}, {0, -1, 0}, 10, LayerMask::kEverything, hit);
    EXPECT_EQ(hits, c.hits);
    // Details are compared only when a hit was both expected and found; a mismatch has already
    // been reported above.
    if (hits && c.hits) {
      // From y = 5 down to the top at 0.1.
      EXPECT_NEAR(hit.distance, 4.9f, 1e-4f);
      ExpectNear(hit.normal, {0, 1, 0});
    }
  }

  // From the side, the face turned with the board.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(across * 5.0f, -across, 10, LayerMask::kEverything, hit));
  // The ray starts 5 out from the middle, and the side lies 1 out.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  ExpectNear(hit.normal, across);

  const engine::Bounds b = board->bounds();
  ExpectNear(b.center, {0, 0, 0});
  // The half sizes 1 and 3 projected on the world axes: x is 0.940 + 3 * 0.342 = 1.966 and z is
  // 0.342 + 3 * 0.940 = 3.161. The world box corner case at (1.9, -0.5) lies inside these, but
  // 1.956 across the board, past its half width of 1.
  ExpectNear(b.extents, {std::cos(20 * kDeg) + 3 * std::sin(20 * kDeg), 0.1f,
                         std::sin(20 * kDeg) + 3 * std::cos(20 * kDeg)});
}

TEST_F(RaycastTest, BoxTurnedHalfwayCarriesItsCentreToTheOtherSide) {
  // A nail-like box ahead of the object's origin; turning the object by 180 puts it behind.
  auto* nail = MakeBox("nail", {0, 0, 0}, {1, 0.2f, 1}, 0, {0, 180, 0});
  // The offset is in the object's own space, so the half turn about y takes (0, 0, 2) to (0, 0,
  // -2).
  nail->SetCenter({0, 0, 2});
  ExpectNear(nail->bounds().center, {0, 0, -2});
  ExpectNear(nail->bounds().size(), {1, 0.2f, 1});
  // Nothing may be left at the place the centre would have without the turn.
  EXPECT_EQ(HitBy({0, 5, 2}, {0, -1, 0}), nullptr);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, -2}, {0, -1, 0}, 10, LayerMask::kEverything, hit));
  EXPECT_NEAR(hit.point.y, 0.1f, 1e-5f);
  ExpectNear(hit.normal, {0, 1, 0});
}

TEST_F(RaycastTest, ShearedBoxUnderAScaledParentIsHitExactly) {
  // A unit box turned by 45 degrees under a parent stretched twice along x: its footprint is
  // a rhombus with corners at x = +-1.414 and z = +-0.707, not a rectangle.
  GameObject* parent = Place("parent", {0, 0, 0});
  parent->transform().SetLocalScale({2, 1, 1});
  GameObject* child = Place("child", {0, 0, 0}, {0, 0, 0}, &parent->transform());
  // The turn is local, so the parent's stretch acts on the box after it is turned. That shears the
  // box; it is not the same as stretching the box along its own axes.
  child->transform().SetLocalEulerAngles({0, 45, 0});
  child->AddComponent<engine::BoxCollider>();

  struct Case {
    Vec3 ground;
    bool hits;
  };
  // A point is inside when |x| / 1.414 + |z| / 0.707 is at most 1. (0.8, 0.4) gives 1.13 and
  // misses although it lies within the rhombus's extents; (0.6, 0.3) gives 0.85 and hits. These
  // two tell the rhombus from a rectangle around it.
  const Case cases[] = {{{1.3f, 0, 0}, true},   {{1.5f, 0, 0}, false},    {{0, 0, 0.65f}, true},
                        {{0, 0, 0.75f}, false}, {{0.8f, 0, 0.4f}, false}, {{0.6f, 0, 0.3f}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ground.x << ", " << c.ground.z);
    RaycastHit hit;
    EXPECT_EQ(
        Physics::Raycast(c.ground + Vec3{0, 5, 0}, {0, -1, 0}, 10, LayerMask::kEverything, hit),
        c.hits);
    if (c.hits) ExpectNear(hit.normal, {0, 1, 0});
  }
}

// One ray and what it should find. Distance and normal are not read when hits is false, so misses
// leave them at zero.
struct ShapeHitCase {
  const char* what;
  Vec3 origin;
  Vec3 direction;
  bool hits;
  float distance;
  Vec3 normal;
};

// The asserts return from this function only, so after a failed case the caller's loop goes on to
// the next one.
void ExpectHits(const ShapeHitCase& c) {
  SCOPED_TRACE(c.what);
  RaycastHit hit;
  const bool hits = Physics::Raycast(c.origin, c.direction, 100, LayerMask::kEverything, hit);
  ASSERT_EQ(hits, c.hits);
  if (!hits) return;
  EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  ExpectNear(hit.normal, c.normal);
  // The direction is made unit here because cases such as (-1, -1, 0) are not, while distances are
  // in world units.
  ExpectNear(hit.point, c.origin + glm::normalize(c.direction) * c.distance);
}

TEST_F(RaycastTest, SphereHitsWithNormals) {
  // Radius 1 under a scale whose largest axis is 2: a sphere of radius 2 about (0, 1, 0).
  auto* sphere = MakeSphere("ball", {0, 0, 0}, 1);
  sphere->SetCenter({0, 0.5f, 0});
  // The centre moves to 0.5 * 2 = 1, and the negative z scale counts by its size, which is too
  // small to matter.
  sphere->transform().SetLocalScale({1, 2, -0.5f});
  // The top is at y = 3, so from 10 the distance is 7. Off centre at x = 1 the surface is sqrt(4 -
  // 1) = 1.732 above the centre: 10 - 2.732 = 9 - sqrt(3). The diagonal ray aims at the centre,
  // sqrt(32) away, less the radius 2. At x = 2.1 the ray passes outside the radius.
  const ShapeHitCase cases[] = {
      {"from above", {0, 10, 0}, {0, -1, 0}, true, 7, {0, 1, 0}},
      {"from the side", {5, 1, 0}, {-1, 0, 0}, true, 3, {1, 0, 0}},
      {"off centre", {1, 10, 0}, {0, -1, 0}, true, 9 - std::sqrt(3.0f), {0.5f, 0.866025f, 0}},
      {"diagonal", {4, 5, 0}, {-1, -1, 0}, true, std::sqrt(32.0f) - 2, {0.707107f, 0.707107f, 0}},
      {"passing by", {2.1f, 10, 0}, {0, -1, 0}, false, 0, {}},
  };
  for (const ShapeHitCase& c : cases) ExpectHits(c);
}

TEST_F(RaycastTest, CapsuleHitsOnItsSideAndItsCaps) {
  // Radius 0.5, 3 long: the axis runs from -1 to 1 along its direction.
  MakeCapsule("upright", {0, 0, 0}, 0.5f, 3, 1);
  // Placed at x = 10, away from the rays meant for the upright one.
  MakeCapsule("lying", {10, 0, 0}, 0.5f, 3, 2);
  // The cap centres sit 1 from the middle. Top cap at x = 0.3: the surface is sqrt(0.25 - 0.09) =
  // 0.4 above the cap centre, so y = 1.4 and the distance is 8.6, with normal (0.3, 0.4) / 0.5.
  // The side ray at y = 1.3 swaps the two: it meets the cap at x = 0.4, a distance of 4.6.
  const ShapeHitCase cases[] = {
      {"side", {5, 0.5f, 0}, {-1, 0, 0}, true, 4.5f, {1, 0, 0}},
      {"top cap, centre", {0, 10, 0}, {0, -1, 0}, true, 8.5f, {0, 1, 0}},
      {"top cap, off centre", {0.3f, 10, 0}, {0, -1, 0}, true, 8.6f, {0.6f, 0.8f, 0}},
      {"cap from the side", {5, 1.3f, 0}, {-1, 0, 0}, true, 4.6f, {0.8f, 0.6f, 0}},
      {"along the axis from below", {0, -10, 0}, {0, 1, 0}, true, 8.5f, {0, -1, 0}},
      {"passing by", {0.6f, 10, 0}, {0, -1, 0}, false, 0, {}},
      {"lying, from above", {10, 10, 1}, {0, -1, 0}, true, 9.5f, {0, 1, 0}},
      {"lying, end cap", {10, 0, 10}, {0, 0, -1}, true, 8.5f, {0, 0, 1}},
  };
  for (const ShapeHitCase& c : cases) ExpectHits(c);
}

TEST_F(RaycastTest, ARayStartingInsideAColliderPassesThroughIt) {
  auto* wall = MakeBox("wall", {0, 0, 10}, {4, 4, 1});
  struct Case {
    const char* what;
    // Made inside the loop, not in the table, so that the shapes do not all stand in the ray's way
    // at once.
    std::function<Collider*()> make;
  };
  const Case cases[] = {
      {"box",
       [&] {
         return MakeBox("box", {0, 0, 0}, {2, 2, 2});
       }},
      {"sphere",
       [&] {
         return MakeSphere("sphere", {0, 0, 0}, 1);
       }},
      {"capsule",
       [&] {
         return MakeCapsule("capsule", {0, 0, 0}, 0.5f, 3, 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Collider* shape = c.make();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask::kEverything, hit));
    EXPECT_EQ(hit.collider, wall);
    // The wall's near face is at 10 - 0.5 = 9.5. A hit on the far side of the surrounding shape
    // would be much shorter.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    // From outside, the same shape is in the way.
    EXPECT_EQ(HitBy({0, 0, -5}, {0, 0, 1}), shape);
    // Takes the shape out of the next case, whose ray must meet only its own shape and the wall.
    shape->SetEnabled(false);
  }
}

TEST_F(RaycastTest, MalformedCastsMissAndClearTheHit) {
  // Its face lies 2.5 ahead of the origin, so a well-formed cast along z would hit it. Each miss
  // below comes from the one bad argument.
  auto* box = MakeBox("box", {0, 0, 3}, {1, 1, 1});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
  };
  const Case cases[] = {
      {"zero direction", {0, 0, 0}, {0, 0, 0}, 100},
      {"negative length", {0, 0, 0}, {0, 0, 1}, -1},
      {"length not a number", {0, 0, 0}, {0, 0, 1}, nan},
      {"origin not a number", {nan, 0, 0}, {0, 0, 1}, 100},
      {"direction not a number", {0, 0, 0}, {0, nan, 1}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    // Filled with stale values on purpose: a failed cast must reset the hit, not leave the last
    // result in it.
    hit.collider = box;
    hit.distance = 7;
    EXPECT_FALSE(
        Physics::Raycast(c.origin, c.direction, c.maxDistance, LayerMask::kEverything, hit));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.transform, nullptr);
    EXPECT_EQ(hit.distance, 0);
  }
  // Infinity is a valid length, unlike a negative one or one that is not a number.
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity()));
}

TEST_F(RaycastTest, ColliderRaycastTestsThatColliderAlone) {
  auto* near = MakeBox("near", {0, 0, 3}, {1, 1, 1});
  auto* far = MakeBox("far", {0, 0, 6}, {1, 1, 1});
  // Disabled and standing behind another box, yet its own Raycast still finds it: this call looks
  // at neither the world's list nor the near box.
  far->SetEnabled(false);
  RaycastHit hit;
  ASSERT_TRUE(far->Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.collider, far);
  EXPECT_NEAR(hit.distance, 5.5f, 1e-5f);
  // The near face is at 2.5, beyond the length of 2, so the limit applies here as well.
  EXPECT_FALSE(near->Raycast({0, 0, 0}, {0, 0, 1}, 2, hit));
}

// A plain TEST without the fixture, so no engine is running: casts must report a miss, and gravity
// falls back to its default value.
TEST(RaycastWithoutEngineTest, EveryCastMisses) {
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, -1, 0}, 100, LayerMask::kEverything, hit));
  ExpectNear(Physics::gravity(), {0, -9.81f, 0});
}

}  // namespace
