#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/support/EngineWith.h"

namespace camera_test {

// A fresh engine with a main camera that carries a brain, and helpers to place shots.
class CameraFixture : public ::testing::Test {
 protected:
  CameraFixture() {
    mainObject = engine::GameObject::Create("Main Camera");
    camera = mainObject->AddComponent<engine::Camera>();
    camera->SetMain(true);
    brain = mainObject->AddComponent<engine::CameraBrain>();
  }

  // A virtual camera standing still at `position`, turned by `euler` degrees.
  engine::VirtualCamera* MakeShot(const std::string& name, const engine::Vec3& position,
                                  int priority, const engine::Vec3& euler = {0, 0, 0},
                                  float fieldOfView = 60) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles(euler);
    auto* shot = object->AddComponent<engine::VirtualCamera>();
    shot->SetPriority(priority);
    shot->SetFieldOfView(fieldOfView);
    return shot;
  }

  // Runs frames of `dt` seconds until `seconds` have passed (rounded to whole frames).
  void Run(float seconds, float dt = 0.01f) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
  }

  engine::Vec3 shownPosition() const { return mainObject->transform().position(); }

  testing_support::EngineWith<engine::CameraSystem> engine;
  engine::GameObject* mainObject = nullptr;
  engine::Camera* camera = nullptr;
  engine::CameraBrain* brain = nullptr;
};

inline void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected,
                       float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The angle between two rotations in degrees.
inline float AngleBetween(const engine::Quat& a, const engine::Quat& b) {
  const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * std::acos(std::min(1.0f, d)) * engine::math::kRadToDeg;
}

}  // namespace camera_test
