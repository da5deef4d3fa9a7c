#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/detail/Contacts.h"
#include "engine/physics/detail/WorldShape.h"

namespace {

using engine::Mat4;
using engine::Vec3;
using engine::detail::CollideShapes;
using engine::detail::Contact;
using engine::detail::WorldShape;
using physics_test::ExpectNear;

Mat4 Pose(const Vec3& position, const Vec3& euler = {0, 0, 0}) {
  return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(engine::math::FromEuler(euler));
}

WorldShape Box(const Vec3& position, const Vec3& size, const Vec3& euler = {0, 0, 0}) {
  return engine::detail::MakeBoxShape(Pose(position, euler), {0, 0, 0}, size);
}

WorldShape Sphere(const Vec3& position, float radius) {
  return engine::detail::MakeSphereShape(Pose(position), {1, 1, 1}, {0, 0, 0}, radius);
}

WorldShape Capsule(const Vec3& position, float radius, float height, int axis) {
  return engine::detail::MakeCapsuleShape(Pose(position), {1, 1, 1}, {0, 0, 0}, radius, height,
                                          axis);
}

// The block every case rests on or dips into: top face at y = 0, x and z from -2 to 2.
const WorldShape kFloor = Box({0, -0.5f, 0}, {4, 1, 4});

std::vector<Contact> Collide(const WorldShape& body, const WorldShape& fixed) {
  std::vector<Contact> out;
  CollideShapes(body, fixed, 0, out);
  return out;
}

TEST(ContactsTest, ShapesSunkIntoTheFloorArePushedUpByTheirOverlap) {
  struct Case {
    const char* what;
    WorldShape body;
    std::size_t contacts;
    float depth;
  };
  const Case cases[] = {
      {"cube flat: four corners", Box({0, 0.45f, 0}, {1, 1, 1}), 4, 0.05f},
      {"cube turned about y: still four", Box({0, 0.45f, 0}, {1, 1, 1}, {0, 40, 0}), 4, 0.05f},
      {"ball", Sphere({0.5f, 0.4f, 0}, 0.5f), 1, 0.1f},
      {"lying capsule: both ends", Capsule({0, 0.2f, 0}, 0.25f, 2, 0), 2, 0.05f},
      {"upright capsule: its lower end", Capsule({0, 0.9f, 0}, 0.25f, 2, 1), 1, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto contacts = Collide(c.body, kFloor);
    ASSERT_EQ(contacts.size(), c.contacts);
    for (const Contact& contact : contacts) {
      ExpectNear(contact.normal, {0, 1, 0});
      EXPECT_NEAR(contact.depth, c.depth, 1e-4f);
      // Midway between the two surfaces.
      EXPECT_NEAR(contact.point.y, -c.depth / 2, 1e-4f);
    }
  }
}

TEST(ContactsTest, SeparatedShapesHaveNoContact) {
  const WorldShape bodies[] = {Box({0, 0.51f, 0}, {1, 1, 1}), Sphere({0, 0.6f, 0}, 0.5f),
                               Capsule({0, 0.3f, 0}, 0.25f, 2, 0), Box({3, 0.2f, 0}, {1, 1, 1}),
                               Sphere({2.3f, -0.5f, 0}, 0.25f)};
  for (const WorldShape& body : bodies) EXPECT_TRUE(Collide(body, kFloor).empty());
}

TEST(ContactsTest, DeepOverlapLeavesThroughTheNearestFace) {
  // A small ball inside the block near its +x side and near its top: out sideways, out up.
  struct Case {
    Vec3 center;
    Vec3 normal;
    float depth;
  };
  const Case cases[] = {{{1.8f, -0.5f, 0}, {1, 0, 0}, 0.3f},
                        {{0, -0.15f, 0.5f}, {0, 1, 0}, 0.25f},
                        {{0.3f, -0.5f, -1.7f}, {0, 0, -1}, 0.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.center.x << ", " << c.center.y << ", " << c.center.z);
    const auto contacts = Collide(Sphere(c.center, 0.1f), kFloor);
    ASSERT_EQ(contacts.size(), 1u);
    ExpectNear(contacts[0].normal, c.normal);
    EXPECT_NEAR(contacts[0].depth, c.depth, 1e-4f);
  }
}

TEST(ContactsTest, ABoxTippingOverTheFloorsEdgeTouchesThatEdge) {
  // A cube turned 30 degrees about z whose lowest corner hangs just past the floor's edge at
  // x = 2: the floor's top edge cuts 0.177 deep into the cube's lower-left face, where no
  // corner of either box lies. Out through that face is up and away from the floor.
  const WorldShape body = Box({2.2f, 0.3f, 0}, {1, 1, 1}, {0, 0, 30});
  const auto contacts = Collide(body, kFloor);
  int onEdge = 0;
  for (const Contact& c : contacts) {
    // Never pulled down or back over the floor.
    EXPECT_GE(c.normal.y, -1e-4f);
    EXPECT_GE(c.normal.x, -1e-4f);
    if (glm::length(Vec3(c.point.x, c.point.y, 0) - Vec3(2, 0, 0)) < c.depth) {
      ++onEdge;
      ExpectNear(c.normal, {0.866025f, 0.5f, 0});
      EXPECT_NEAR(c.depth, 0.17679f, 1e-3f);
    }
  }
  // The floor's edge holds the cube along its whole depth: at its front and back.
  EXPECT_GE(onEdge, 2);
}

TEST(ContactsTest, ALongShapeLyingAcrossABoxIsHeldAtBothEdges) {
  // A body box resting crosswise on a long static capsule (a finger), and a long body capsule
  // lying across a narrow static box: each touches along a line, held at its two ends.
  struct Case {
    const char* what;
    WorldShape body;
    WorldShape fixed;
    float ends;  // |x| of the two ends of the line of contact
  };
  const Case cases[] = {
      {"box on a capsule", Box({0, 0.5f, 0}, {1, 1, 1}), Capsule({0, -0.5f, 0}, 0.55f, 4, 0), 0.5f},
      {"capsule on a box", Capsule({0, 0.2f, 0}, 0.25f, 4, 0), Box({0, -0.5f, 0}, {1, 1, 1}), 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto contacts = Collide(c.body, c.fixed);
    ASSERT_EQ(contacts.size(), 2u);
    std::vector<float> xs;
    for (const Contact& contact : contacts) {
      ExpectNear(contact.normal, {0, 1, 0});
      EXPECT_NEAR(contact.depth, 0.05f, 1e-4f);
      xs.push_back(contact.point.x);
    }
    // At the box's edges, within a hair: past a face the distance only rises slowly.
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], -c.ends, 0.01f);
    EXPECT_NEAR(xs[1], c.ends, 0.01f);
  }
}

TEST(ContactsTest, BodyBoxAgainstStaticRoundShapesIsPushedAway) {
  // The body box's bottom face dips 0.05 into a static ball, or into the top of a static
  // upright capsule: the round shape's centre (or end) finds the box.
  struct Case {
    const char* what;
    WorldShape fixed;
    std::size_t contacts;
  };
  const Case cases[] = {{"ball", Sphere({0, -0.5f, 0}, 0.55f), 1},
                        {"upright capsule", Capsule({0, -0.95f, 0}, 0.3f, 2, 1), 1}};
  const WorldShape body = Box({0, 0.5f, 0}, {1, 1, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto contacts = Collide(body, c.fixed);
    ASSERT_EQ(contacts.size(), c.contacts);
    ExpectNear(contacts[0].normal, {0, 1, 0});
    EXPECT_NEAR(contacts[0].depth, 0.05f, 1e-4f);
  }
}

TEST(ContactsTest, RoundShapesAgainstEachOther) {
  struct Case {
    const char* what;
    WorldShape body;
    WorldShape fixed;
    std::size_t contacts;
    Vec3 normal;
    float depth;
  };
  const Case cases[] = {
      {"ball on ball", Sphere({0, 0.9f, 0}, 0.5f), Sphere({0, 0, 0}, 0.5f), 1, {0, 1, 0}, 0.1f},
      {"ball on the side of a capsule",
       Sphere({0.7f, 0, 0}, 0.25f),
       Capsule({0, 0, 0}, 0.5f, 3, 1),
       1,
       {1, 0, 0},
       0.05f},
      {"capsule across a capsule",
       Capsule({0, 0.9f, 0}, 0.5f, 3, 0),
       Capsule({0, 0, 0}, 0.5f, 3, 2),
       1,
       {0, 1, 0},
       0.1f},
      {"capsule along a capsule: both ends",
       Capsule({0, 0.9f, 0}, 0.5f, 3, 0),
       Capsule({0, 0, 0}, 0.5f, 3, 0),
       2,
       {0, 1, 0},
       0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto contacts = Collide(c.body, c.fixed);
    ASSERT_EQ(contacts.size(), c.contacts);
    for (const Contact& contact : contacts) {
      ExpectNear(contact.normal, c.normal);
      EXPECT_NEAR(contact.depth, c.depth, 1e-4f);
    }
  }
}

TEST(ContactsTest, FlatShapesNeverTouch) {
  const WorldShape flat = Box({0, 0, 0}, {1, 0, 1});
  EXPECT_FALSE(flat.valid);
  EXPECT_TRUE(Collide(flat, kFloor).empty());
  EXPECT_TRUE(Collide(Box({0, 0, 0}, {1, 1, 1}), flat).empty());
}

}  // namespace
