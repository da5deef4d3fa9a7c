/*
 * Gives the physics tests a running engine with a physics world, and short ways to place objects
 * with colliders. The Make helpers go through Place, set the layer, then add and size the
 * collider. GoogleTest builds a new fixture for each test, so objects and step counts do not carry
 * over between tests.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/support/EngineWith.h"

namespace physics_test {

// Compares each component by itself, so a failure names the axis that is off.
inline void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected,
                       float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A fresh engine and helpers that place collider objects.
class PhysicsFixture : public ::testing::Test {
 protected:
  // The parent is given at creation, before the pose is set. Angles are in degrees.
  engine::GameObject* Place(const std::string& name, const engine::Vec3& position,
                            const engine::Vec3& euler = {0, 0, 0},
                            engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles(euler);
    return object;
  }

  engine::BoxCollider* MakeBox(const std::string& name, const engine::Vec3& position,
                               const engine::Vec3& size, int layer = 0,
                               const engine::Vec3& euler = {0, 0, 0}) {
    engine::GameObject* object = Place(name, position, euler);
    object->SetLayer(layer);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }

  engine::SphereCollider* MakeSphere(const std::string& name, const engine::Vec3& position,
                                     float radius, int layer = 0) {
    engine::GameObject* object = Place(name, position);
    object->SetLayer(layer);
    auto* sphere = object->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    return sphere;
  }

  // Height is the full length with both caps: radius 0.5 and height 3 leave an axis of length 2.
  // Direction is 0 for x, 1 for y, 2 for z; any other value is refused and logged by the collider.
  engine::CapsuleCollider* MakeCapsule(const std::string& name, const engine::Vec3& position,
                                       float radius, float height, int direction, int layer = 0) {
    engine::GameObject* object = Place(name, position);
    object->SetLayer(layer);
    auto* capsule = object->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    capsule->SetDirection(direction);
    return capsule;
  }

  // Frames of 1/60 s for `seconds` of game time.
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under a whole
    // number does not lose one. 0.5 s gives 30 frames and 0.99 s gives 59 (59.4 rounded); zero
    // gives none.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
  }

  engine::PhysicsWorld& world() { return engine.Get<engine::PhysicsWorld>(); }

  // Lives as long as the fixture, so collider pointers handed out by the helpers must not be kept
  // past the test.
  testing_support::EngineWith<engine::PhysicsWorld> engine;
};

}  // namespace physics_test
