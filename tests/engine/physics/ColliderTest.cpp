/*
 * Checks the world bounds of sphere, capsule and box colliders, when colliders count as part of
 * the physics world, and which rigidbody each one belongs to. Shapes are built through the
 * fixture, changed through their transforms or setters, and read back at once, so most checks need
 * no frame. Destroyed objects and components are the exception: a frame has to run before they are
 * freed. The last test sets the collider's own answer for its body against a fresh search up the
 * tree, after many kinds of change above it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Vec3;
using physics_test::ExpectNear;

class ColliderTest : public physics_test::PhysicsFixture {};

// A sphere stays round under uneven scale: its radius is multiplied by the largest absolute scale.
// Mirrored gives 0.5 * |-4| = 2. The centre offset is scaled too, so (1, 0, 0) at scale 2 moves
// the centre from x = 1 to x = 3.
TEST_F(ColliderTest, SphereBoundsFollowTheLargestScaleAxis) {
  struct Case {
    const char* what;
    Vec3 scale;
    Vec3 center;
    Vec3 expectedCenter;
    float expectedRadius;
  };
  const Case cases[] = {
      {"unit", {1, 1, 1}, {0, 0, 0}, {1, 2, 3}, 0.5f},
      {"stretched", {1, 3, 2}, {0, 0, 0}, {1, 2, 3}, 1.5f},
      {"mirrored", {-4, 1, 1}, {0, 0, 0}, {1, 2, 3}, 2.0f},
      {"offset centre scales", {2, 2, 2}, {1, 0, 0}, {3, 2, 3}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* sphere = MakeSphere("ball", {1, 2, 3}, 0.5f);
    sphere->SetCenter(c.center);
    sphere->transform().SetLocalScale(c.scale);
    const Bounds b = sphere->bounds();
    ExpectNear(b.center, c.expectedCenter);
    // Extents are half sizes, so for a sphere all three equal the radius.
    ExpectNear(b.extents, Vec3(c.expectedRadius));
  }
}

// Height counts the caps, so the half extent along the axis is height / 2, but never less than the
// radius. Scaled across: the radius becomes 0.5 * 2 = 1 in both x and z, though only x was scaled.
// Scaled along: 3 * 2 / 2 = 3. Too short: half of 1 is less than the radius 1, which leaves a
// sphere.
TEST_F(ColliderTest, CapsuleBoundsLieAlongItsDirection) {
  struct Case {
    const char* what;
    float radius;
    float height;
    // The axis by index: 0 is x, 1 is y, 2 is z.
    int direction;
    Vec3 scale;
    Vec3 expectedExtents;
  };
  const Case cases[] = {
      {"along x", 0.5f, 3, 0, {1, 1, 1}, {1.5f, 0.5f, 0.5f}},
      {"along y", 0.5f, 3, 1, {1, 1, 1}, {0.5f, 1.5f, 0.5f}},
      {"along z", 0.5f, 3, 2, {1, 1, 1}, {0.5f, 0.5f, 1.5f}},
      // The radius takes the larger of the other two scales; the height its own axis.
      {"scaled across", 0.5f, 3, 1, {2, 1, 1}, {1, 1.5f, 1}},
      {"scaled along", 0.5f, 3, 1, {1, 2, 1}, {0.5f, 3, 0.5f}},
      {"too short: a sphere", 1, 1, 1, {1, 1, 1}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* capsule = MakeCapsule("capsule", {0, 1, 0}, c.radius, c.height, c.direction);
    capsule->transform().SetLocalScale(c.scale);
    const Bounds b = capsule->bounds();
    ExpectNear(b.center, {0, 1, 0});
    ExpectNear(b.extents, c.expectedExtents);
  }
}

TEST_F(ColliderTest, CapsuleRejectsADirectionThatIsNotAnAxis) {
  auto* capsule = MakeCapsule("capsule", {0, 0, 0}, 0.5f, 3, 2);
  engine::LogCapture log;
  // Only 0 to 2 name an axis. Any effect of the 3 would show below, where the direction must still
  // be z and the bounds still longest along z.
  capsule->SetDirection(3);
  EXPECT_EQ(capsule->direction(), 2);
  EXPECT_TRUE(log.Contains("direction 3"));
  ExpectNear(capsule->bounds().extents, {0.5f, 0.5f, 1.5f});
}

TEST_F(ColliderTest, BoxBoundsFollowRotationScaleAndCentre) {
  auto* box = MakeBox("box", {1, 0, 0}, {1, 2, 3});
  box->SetCenter({0, 1, 0});
  ExpectNear(box->bounds().center, {1, 1, 0});
  ExpectNear(box->bounds().size(), {1, 2, 3});
  // A quarter turn about z swaps x and y, scale included.
  box->transform().SetEulerAngles({0, 0, 90});
  box->transform().SetLocalScale({2, 1, 1});
  // The turn carries the centre offset (0, 1, 0) to (-1, 0, 0), which cancels the object's
  // position (1, 0, 0).
  ExpectNear(box->bounds().center, {0, 0, 0});
  // Scale applies before the turn: (1, 2, 3) becomes (2, 2, 3), and swapping x and y leaves it the
  // same.
  ExpectNear(box->bounds().size(), {2, 2, 3});
  // A flat box still has bounds, though nothing can hit it.
  box->SetSize({1, 0, 1});
  // (1, 0, 1) scaled to (2, 0, 1), then x and y swapped.
  ExpectNear(box->bounds().size(), {0, 2, 1});
  // Bounds and shape differ here: the bounds can be read while the shape itself is marked
  // unusable.
  EXPECT_FALSE(box->worldShape().valid);
}

TEST_F(ColliderTest, CollidersJoinTheWorldOnlyWhileEnabledInTheScene) {
  EXPECT_EQ(world().colliderCount(), 0u);
  auto* box = MakeBox("box", {0, 0, 0}, {1, 1, 1});
  auto* sphere = MakeSphere("ball", {0, 0, 0}, 1);
  EXPECT_EQ(world().colliderCount(), 2u);
  box->SetEnabled(false);
  EXPECT_EQ(world().colliderCount(), 1u);
  box->SetEnabled(false);  // twice changes nothing
  EXPECT_EQ(world().colliderCount(), 1u);
  box->SetEnabled(true);
  sphere->gameObject()->SetActive(false);
  // The box came back and the ball left, so one remains. Deactivating the object removes its
  // collider just as disabling the collider does.
  EXPECT_EQ(world().colliderCount(), 1u);

  // A tree built detached joins when it is adopted, with its active children only.
  auto detached = GameObject::MakeDetached("template");
  // A component on a detached object registers nothing yet; the count below stays at 1 until the
  // object is adopted.
  detached->AddComponent<engine::BoxCollider>();
  auto child = GameObject::MakeDetached("child");
  GameObject* childRaw = child.get();
  childRaw->AddComponent<engine::SphereCollider>();
  childRaw->SetActive(false);
  EXPECT_EQ(world().colliderCount(), 1u);
  // Ownership moves to the scene, so only the returned pointer may be used from here on.
  GameObject* adopted = engine.scene().Adopt(std::move(detached));
  EXPECT_EQ(world().colliderCount(), 2u);

  engine.scene().Destroy(adopted);
  engine.scene().Destroy(box->gameObject());
  // Destroy only marks the objects; they are freed at the end of a frame.
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(world().colliderCount(), 0u);
}

TEST_F(ColliderTest, AColliderBelongsToTheNearestBodyAbove) {
  GameObject* root = Place("root", {0, 0, 0});
  GameObject* middle = Place("middle", {0, 0, 0}, {0, 0, 0}, &root->transform());
  GameObject* leaf = Place("leaf", {0, 0, 0}, {0, 0, 0}, &middle->transform());
  auto* rootBox = root->AddComponent<engine::BoxCollider>();
  auto* leafBox = leaf->AddComponent<engine::BoxCollider>();
  // Without a body above it, a collider has none and counts as static.
  EXPECT_EQ(leafBox->attachedRigidbody(), nullptr);

  auto* outer = root->AddComponent<engine::Rigidbody>();
  EXPECT_EQ(rootBox->attachedRigidbody(), outer);
  EXPECT_EQ(leafBox->attachedRigidbody(), outer);

  auto* inner = middle->AddComponent<engine::Rigidbody>();
  // A body counts for its own object and those below it, so the inner one on middle takes over the
  // leaf but not the root's box.
  EXPECT_EQ(rootBox->attachedRigidbody(), outer);
  EXPECT_EQ(leafBox->attachedRigidbody(), inner);

  // Moved out from under the bodies, the leaf is static again.
  leaf->transform().SetParent(nullptr);
  EXPECT_EQ(leafBox->attachedRigidbody(), nullptr);
  leaf->transform().SetParent(&middle->transform());
  // Only the component goes; middle itself stays as a link in the tree, so the search passes
  // through it up to the root's body.
  engine.scene().Destroy(inner);
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(leafBox->attachedRigidbody(), outer);
}

TEST_F(ColliderTest, TheBodyFoundStaysRightThroughChangesAboveWhileTheColliderMoves) {
  // A moving collider under root/middle, and a second body elsewhere. Each change comes after
  // the collider found its body once; the answer must then match a fresh look up the tree,
  // at once (a destroyed body no longer counts, though it is freed only at the end of the
  // frame) and after steps in which the collider keeps moving.
  struct Tree {
    GameObject* root;
    GameObject* middle;
    GameObject* leaf;
    GameObject* other;
    engine::BoxCollider* box;
  };
  struct Case {
    const char* what;
    // Whether the root has a body before the change.
    bool rootBody;
    // The one change under test, applied after the collider has already looked its body up.
    std::function<void(Tree&)> change;
  };
  engine::Scene& scene = engine.scene();
  const Case cases[] = {
      {"a body added on a parent later", false,
       [](Tree& t) { t.middle->AddComponent<engine::Rigidbody>(); }},
      {"a nearer body added below the root's", true,
       [](Tree& t) { t.middle->AddComponent<engine::Rigidbody>(); }},
      {"a body added on the collider's own object", true,
       [](Tree& t) { t.leaf->AddComponent<engine::Rigidbody>(); }},
      {"the body destroyed", true,
       [&scene](Tree& t) { scene.Destroy(t.root->GetComponent<engine::Rigidbody>()); }},
      {"the nearer of two bodies destroyed", true,
       [&scene](Tree& t) {
         auto* nearer = t.middle->AddComponent<engine::Rigidbody>();
         // This lookup makes the collider find the nearer body before it is destroyed. Without it
         // there would be no earlier answer that could go stale.
         EXPECT_EQ(t.box->attachedRigidbody(), nearer);
         scene.Destroy(nearer);
       }},
      {"the body disabled", true,
       [](Tree& t) { t.root->GetComponent<engine::Rigidbody>()->SetEnabled(false); }},
      {"moved under another body", true,
       [](Tree& t) { t.leaf->transform().SetParent(&t.other->transform()); }},
      {"moved from no body under one", false,
       [](Tree& t) { t.leaf->transform().SetParent(&t.other->transform()); }},
      {"moved away from every body", true, [](Tree& t) { t.leaf->transform().SetParent(nullptr); }},
      {"a parent moved under another body", true,
       [](Tree& t) { t.middle->transform().SetParent(&t.other->transform()); }},
      {"a parent with a body of its own made a root", false,
       [](Tree& t) {
         t.middle->AddComponent<engine::Rigidbody>();
         // Again a lookup before the move, so that the collider has an answer to keep or drop.
         EXPECT_NE(t.box->attachedRigidbody(), nullptr);
         t.middle->transform().SetParent(nullptr);
         // The leaf is no longer below this root, so the new body must not become its answer.
         t.root->AddComponent<engine::Rigidbody>();
       }},
  };
  // Numbers the cases so that their object names differ.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "case " + std::to_string(n++);
    Tree t{};
    t.root = Place(name + " root", {0, 50, 0});
    t.middle = Place(name + " middle", {0, 50, 0}, {0, 0, 0}, &t.root->transform());
    t.leaf = Place(name + " leaf", {0, 50, 0}, {0, 0, 0}, &t.middle->transform());
    t.other = Place(name + " other", {20, 50, 0});
    // Without gravity the body stays where it was placed during the frames below.
    t.other->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    if (c.rootBody) t.root->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    t.box = t.leaf->AddComponent<engine::BoxCollider>();
    // The expected answer comes from a search made at that moment, so a case needs no body written
    // down for it, and whatever the change does, the two must agree.
    const auto expectFresh = [&t](const char* when) {
      SCOPED_TRACE(when);
      EXPECT_EQ(t.box->attachedRigidbody(), t.leaf->GetComponentInParent<engine::Rigidbody>());
    };
    // More than a check: this is the first lookup, which the change must then overrule.
    expectFresh("before");
    engine.Frame(1 / 60.0f);
    c.change(t);
    expectFresh("at once");
    for (int i = 0; i < 3; ++i) {
      t.leaf->transform().Translate({0.1f, 0, 0});  // the collider moves every frame
      engine.Frame(1 / 60.0f);
      expectFresh("after a frame of moving");
    }
    // Each of the four is destroyed by name, because a case may have moved the leaf or the middle
    // out from under the root. The frame that follows frees them before the next case.
    for (GameObject* go : {t.root, t.middle, t.leaf, t.other}) scene.Destroy(go);
    engine.Frame(1 / 60.0f);
  }
}

}  // namespace
