#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;
using physics_test::ExpectNear;

constexpr float kPi = engine::math::kPi;

// Angle in degrees between two rotations.
float AngleBetween(const engine::Quat& a, const engine::Quat& b) {
  const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
  return 2.0f * std::acos(d) * engine::math::kRadToDeg;
}

class RigidbodyTest : public physics_test::PhysicsFixture {
 protected:
  // A body on its own object at `position`, with no collider yet.
  Rigidbody* MakeBody(const Vec3& position) {
    return Place("body", position)->AddComponent<Rigidbody>();
  }

  // A static block whose top face is at y = 0: 4 wide (x from -2 to 2), 1 high, `length` long.
  engine::BoxCollider* MakeBlock(float length = 4) {
    return MakeBox("block", {0, -0.5f, 0}, {4, 1, length});
  }

  // Runs fixed steps of 1/60 s frames until `seconds` have passed, tracking the lowest and
  // highest body heights and its top speed of spin.
  struct Track {
    float lowest = 1e9f;
    float highest = -1e9f;
    float topSpin = 0;
  };
  Track RunTracked(Rigidbody* body, float seconds) {
    Track track;
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      engine.Frame(1.0f / 60.0f);
      const float y = body->transform().position().y;
      track.lowest = std::min(track.lowest, y);
      track.highest = std::max(track.highest, y);
      track.topSpin = std::max(track.topSpin, glm::length(body->angularVelocity()));
    }
    return track;
  }
};

TEST_F(RigidbodyTest, FallsUnderGravityInFiftyStepsASecond) {
  Rigidbody* body = MakeBody({0, 10, 0});
  body->gameObject()->AddComponent<engine::SphereCollider>();
  const auto before = world().stepCount();
  Run(1.0f);
  EXPECT_EQ(world().stepCount() - before, 50u);
  ExpectNear(body->velocity(), {0, -9.81f, 0}, 1e-3f);
  // Velocity first, then position, 50 times 0.02 s: 9.81 * 0.02^2 * (1 + 2 + ... + 50).
  ExpectNear(body->transform().position(), {0, 10 - 9.81f * 0.0004f * 1275, 0}, 1e-3f);
}

TEST_F(RigidbodyTest, ShortFramesAddUpToWholeSteps) {
  MakeBody({0, 0, 0});
  const auto before = world().stepCount();
  engine.Frame(0.008f);
  engine.Frame(0.008f);
  EXPECT_EQ(world().stepCount() - before, 0u);
  engine.Frame(0.008f);
  EXPECT_EQ(world().stepCount() - before, 1u);
  // Game time stops with the time scale, and so do the steps.
  engine::Time::SetTimeScale(0);
  Run(1.0f);
  EXPECT_EQ(world().stepCount() - before, 1u);
  engine::Time::SetTimeScale(1);
}

TEST_F(RigidbodyTest, GravityCanBeChangedOrIgnored) {
  struct Case {
    const char* what;
    std::function<void(Rigidbody&)> setUp;
    Vec3 expectedVelocity;
  };
  const Case cases[] = {
      {"default", [](Rigidbody&) {}, {0, -9.81f, 0}},
      {"not used", [](Rigidbody& b) { b.SetUseGravity(false); }, {0, 0, 0}},
      {"sideways",
       [](Rigidbody&) {
         engine::Physics::SetGravity({2, 0, 0});
       },
       {2, 0, 0}},
      {"none, moving on",
       [](Rigidbody& b) {
         engine::Physics::SetGravity({0, 0, 0});
         b.SetVelocity({0, 0, 3});
       },
       {0, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Physics::SetGravity({0, -9.81f, 0});
    Rigidbody* body = MakeBody({0, 0, 0});
    c.setUp(*body);
    ExpectNear(engine::Physics::gravity(), world().settings().gravity);
    Run(1.0f);
    ExpectNear(body->velocity(), c.expectedVelocity, 1e-3f);
    engine.scene().Destroy(body->gameObject());
  }
}

TEST_F(RigidbodyTest, KinematicBodiesStayWhereTheyArePutAndKeepTheirVelocity) {
  Rigidbody* body = MakeBody({0, 5, 0});
  body->gameObject()->AddComponent<engine::BoxCollider>();
  body->SetIsKinematic(true);
  body->SetVelocity({1, 0, 0});
  Run(0.5f);
  ExpectNear(body->transform().position(), {0, 5, 0});
  ExpectNear(body->velocity(), {1, 0, 0});
  body->transform().SetPosition({0, 6, 0});
  Run(0.5f);
  ExpectNear(body->transform().position(), {0, 6, 0});

  // Let go: it starts off with the velocity it was given.
  body->SetUseGravity(false);
  body->SetIsKinematic(false);
  Run(1.0f);
  ExpectNear(body->transform().position(), {1, 6, 0}, 1e-3f);
}

TEST_F(RigidbodyTest, DisabledBodiesAndInactiveObjectsDoNotMove) {
  Rigidbody* disabled = MakeBody({0, 5, 0});
  disabled->SetEnabled(false);
  Rigidbody* hidden = MakeBody({3, 5, 0});
  hidden->gameObject()->SetActive(false);
  Run(0.5f);
  ExpectNear(disabled->transform().position(), {0, 5, 0});
  ExpectNear(hidden->transform().position(), {3, 5, 0});
  EXPECT_EQ(world().bodyCount(), 0u);
}

TEST_F(RigidbodyTest, SpinIsInRadiansPerSecondAboutTheCentreOfMass) {
  // The collider sits one unit beside the object's origin, so the origin swings around it.
  Rigidbody* body = MakeBody({0, 0, 0});
  body->SetUseGravity(false);
  body->SetAngularDrag(0);
  auto* box = body->gameObject()->AddComponent<engine::BoxCollider>();
  box->SetCenter({1, 0, 0});
  ExpectNear(body->worldCenterOfMass(), {1, 0, 0});
  body->SetAngularVelocity({0, kPi, 0});
  Run(1.0f);
  ExpectNear(body->transform().forward(), {0, 0, -1}, 2e-3f);
  ExpectNear(body->transform().position(), {2, 0, 0}, 2e-3f);
  ExpectNear(body->worldCenterOfMass(), {1, 0, 0}, 2e-3f);
}

TEST_F(RigidbodyTest, TheBodysOwnCollidersDoNotPushItApart) {
  // Two overlapping colliders of one body, one of them on a child: it falls freely.
  Rigidbody* body = MakeBody({0, 10, 0});
  body->gameObject()->AddComponent<engine::BoxCollider>();
  GameObject* child = Place("part", {0, 10.2f, 0}, {0, 0, 0}, &body->transform());
  child->AddComponent<engine::CapsuleCollider>();
  Run(1.0f);
  EXPECT_EQ(body->contactCount(), 0);
  ExpectNear(body->transform().position(), {0, 10 - 9.81f * 0.0004f * 1275, 0}, 1e-3f);
  ExpectNear(body->angularVelocity(), {0, 0, 0});
}

TEST_F(RigidbodyTest, AFallingBodyLandsOnABoxAndComesToRestOnTop) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> shape;
    Vec3 euler;
    float restHeight;  // of the object's origin above the block's top face
  };
  const Case cases[] = {
      {"cube", [](GameObject& o) { o.AddComponent<engine::BoxCollider>(); }, {0, 0, 0}, 0.5f},
      {"cube turned about y",
       [](GameObject& o) { o.AddComponent<engine::BoxCollider>(); },
       {0, 30, 0},
       0.5f},
      {"cube landing on an edge",
       [](GameObject& o) { o.AddComponent<engine::BoxCollider>(); },
       {0, 0, 20},
       0.5f},
      {"flat slab",
       [](GameObject& o) {
         o.AddComponent<engine::BoxCollider>()->SetSize({1.5f, 0.2f, 1});
       },
       {0, 0, 0},
       0.1f},
      {"ball",
       [](GameObject& o) { o.AddComponent<engine::SphereCollider>()->SetRadius(0.4f); },
       {0, 0, 0},
       0.4f},
      {"lying capsule",
       [](GameObject& o) {
         auto* c = o.AddComponent<engine::CapsuleCollider>();
         c->SetRadius(0.25f);
         c->SetDirection(0);
       },
       {0, 0, 0},
       0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* block = MakeBlock();
    Rigidbody* body = MakeBody({0.3f, 2, -0.2f});
    body->transform().SetEulerAngles(c.euler);
    c.shape(*body->gameObject());
    const Track fall = RunTracked(body, 4.0f);
    EXPECT_GT(fall.lowest, c.restHeight - 0.05f);  // never sank into the block
    EXPECT_NEAR(body->transform().position().y, c.restHeight, 0.01f);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    EXPECT_LT(glm::length(body->angularVelocity()), 0.1f);
    EXPECT_GT(body->contactCount(), 0);
    // Resting means staying put.
    const Vec3 rested = body->transform().position();
    const engine::Quat restedRotation = body->transform().rotation();
    Run(2.0f);
    EXPECT_LT(glm::length(body->transform().position() - rested), 0.005f);
    EXPECT_LT(AngleBetween(body->transform().rotation(), restedRotation), 0.5f);
    engine.scene().Destroy(body->gameObject());
    engine.scene().Destroy(block->gameObject());
    engine.Frame(1 / 60.0f);
  }
}

TEST_F(RigidbodyTest, ACubeLandingOnItsEdgeSettlesOnAFace) {
  MakeBlock();
  Rigidbody* body = MakeBody({0, 2, 0});
  body->transform().SetEulerAngles({0, 0, 20});
  body->gameObject()->AddComponent<engine::BoxCollider>();
  const Track fall = RunTracked(body, 4.0f);
  EXPECT_GT(fall.topSpin, 0.5f);  // the off-centre landing turned it
  // Back on its bottom face: its up is the world's up again.
  EXPECT_GT(body->transform().up().y, 0.999f);
}

TEST_F(RigidbodyTest, ABodyFallsOnWhenTheColliderBelowGoesAway) {
  auto* block = MakeBlock();
  Rigidbody* body = MakeBody({0, 0.5f, 0});
  body->gameObject()->AddComponent<engine::BoxCollider>();
  Run(1.0f);
  EXPECT_NEAR(body->transform().position().y, 0.5f, 0.01f);
  block->SetEnabled(false);
  Run(1.0f);
  EXPECT_LT(body->transform().position().y, -3.0f);
}

TEST_F(RigidbodyTest, ASlidingBodyStopsByFrictionOrSlidesOffTheEdgeAndFalls) {
  struct Case {
    const char* what;
    float speed;  // towards the edge at x = 2, from x = 0
    bool falls;
  };
  const Case cases[] = {{"slow", 1.0f, false}, {"fast", 6.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* block = MakeBlock();
    Rigidbody* body = MakeBody({0, 0.25f, 0});
    body->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    Run(0.2f);  // settle on the block
    body->SetVelocity({c.speed, 0, 0});
    Run(2.0f);
    const Vec3 p = body->transform().position();
    if (c.falls) {
      EXPECT_GT(p.x, 2.0f);
      EXPECT_LT(p.y, -3.0f);
      EXPECT_EQ(body->contactCount(), 0);
    } else {
      EXPECT_LT(p.x, 0.5f);
      EXPECT_NEAR(p.y, 0.25f, 0.01f);
      EXPECT_LT(glm::length(body->velocity()), 0.05f);
    }
    engine.scene().Destroy(body->gameObject());
    engine.scene().Destroy(block->gameObject());
    engine.Frame(1 / 60.0f);
  }
}

TEST_F(RigidbodyTest, ABoxOverhangingTheEdgeTipsOffOnlyPastItsCentreOfMass) {
  struct Case {
    const char* what;
    float centerX;  // of a unit cube on a block whose edge is at x = 2
    bool falls;
  };
  const Case cases[] = {{"centre over the block", 1.8f, false},
                        {"centre over the gap", 2.2f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* block = MakeBlock();
    Rigidbody* body = MakeBody({c.centerX, 0.5f, 0});
    body->gameObject()->AddComponent<engine::BoxCollider>();
    const Track track = RunTracked(body, 3.0f);
    const engine::Quat turned = body->transform().rotation();
    if (c.falls) {
      EXPECT_LT(body->transform().position().y, -2.0f);
      EXPECT_GT(AngleBetween(turned, engine::Quat(1, 0, 0, 0)), 30.0f);  // it tumbled
      EXPECT_GT(track.topSpin, 1.0f);
    } else {
      EXPECT_NEAR(body->transform().position().y, 0.5f, 0.01f);
      EXPECT_NEAR(body->transform().position().x, c.centerX, 0.01f);
      EXPECT_LT(AngleBetween(turned, engine::Quat(1, 0, 0, 0)), 0.5f);
    }
    engine.scene().Destroy(body->gameObject());
    engine.scene().Destroy(block->gameObject());
    engine.Frame(1 / 60.0f);
  }
}

TEST_F(RigidbodyTest, BouncinessGivesBackAShareOfAFastApproach) {
  struct Case {
    float bounciness;
    float minShare;
    float maxShare;
  };
  const Case cases[] = {{0.0f, 0.0f, 0.02f}, {0.1f, 0.05f, 0.15f}, {0.5f, 0.4f, 0.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bounciness);
    world().settings().bounciness = c.bounciness;
    auto* block = MakeBlock();
    Rigidbody* body = MakeBody({0, 3, 0});
    body->gameObject()->AddComponent<engine::SphereCollider>();
    float impact = 0;
    float rebound = 0;
    for (int i = 0; i < 120; ++i) {
      const float before = body->velocity().y;
      engine.Frame(1 / 60.0f);
      const float after = body->velocity().y;
      if (impact == 0 && before < -1 && after > before + 1) impact = -before;
      if (impact > 0) rebound = std::max(rebound, after);
    }
    ASSERT_GT(impact, 5.0f);
    EXPECT_GE(rebound / impact, c.minShare);
    EXPECT_LE(rebound / impact, c.maxShare);
    engine.scene().Destroy(body->gameObject());
    engine.scene().Destroy(block->gameObject());
    engine.Frame(1 / 60.0f);
  }
}

// The nail-polish brush of the game as a ragdoll: an upright handle over a bristle tip, under
// one body, with a collider for kinematic play that is switched off when the ragdoll takes
// over. Let go in flight at hop speed, it lands tip first on a block, is tipped over by the
// friction at the tip, tumbles off the far end and falls on.
TEST_F(RigidbodyTest, ABrushLetGoInFlightLandsOnABlockTumblesOffAndFallsOn) {
  MakeBlock(6);  // from z = -3 to z = 3
  GameObject* brush = Place("brush", {0, 1.5f, -2});
  auto* playCollider = brush->AddComponent<engine::SphereCollider>();
  GameObject* handle = Place("handle", {0, 2.0f, -2}, {0, 0, 0}, &brush->transform());
  auto* handleCollider = handle->AddComponent<engine::CapsuleCollider>();
  handleCollider->SetRadius(0.15f);
  handleCollider->SetHeight(1.2f);
  GameObject* tip = Place("tip", {0, 1.3f, -2}, {0, 0, 0}, &brush->transform());
  auto* tipCollider = tip->AddComponent<engine::BoxCollider>();
  tipCollider->SetSize({0.3f, 0.4f, 0.3f});
  handleCollider->SetEnabled(false);
  tipCollider->SetEnabled(false);
  auto* body = brush->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  Run(0.5f);
  ExpectNear(brush->transform().position(), {0, 1.5f, -2});

  // Let go: ragdoll colliders on, the play collider off, the brush's velocity carried over.
  playCollider->SetEnabled(false);
  handleCollider->SetEnabled(true);
  tipCollider->SetEnabled(true);
  body->SetIsKinematic(false);
  body->SetUseGravity(true);
  body->SetVelocity({0, 0, 8});

  bool touched = false;
  float topSpin = 0;
  for (int i = 0; i < 180; ++i) {
    engine.Frame(1 / 60.0f);
    touched = touched || body->contactCount() > 0;
    topSpin = std::max(topSpin, glm::length(body->angularVelocity()));
    // Never inside the block while over it.
    const Vec3 p = brush->transform().position();
    if (std::abs(p.z) < 2.5f) {
      EXPECT_GT(p.y, 0.0f);
    }
  }
  EXPECT_TRUE(touched);
  EXPECT_GT(topSpin, 3.0f);
  const Vec3 p = brush->transform().position();
  EXPECT_GT(p.z, 3.0f);
  EXPECT_LT(p.y, -5.0f);
  EXPECT_NEAR(p.x, 0.0f, 0.05f);  // a straight landing does not drift sideways
}

TEST_F(RigidbodyTest, AMassThatIsNotPositiveIsLoggedAndReplaced) {
  Rigidbody* body = MakeBody({0, 0, 0});
  engine::LogCapture log;
  body->SetMass(0);
  EXPECT_GT(body->mass(), 0.0f);
  EXPECT_TRUE(log.Contains("mass"));
  body->SetMass(3);
  EXPECT_EQ(body->mass(), 3.0f);
}

}  // namespace
