#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/support/EngineWith.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

// A fresh engine per test. Frames of 1/64 s keep every clock sum exact, so tests can name the
// frame in which something must happen.
class TweenFixture : public testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 64.0f;

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine_.Frame(dt);
  }
  // Runs frames until game time reaches `seconds` (a multiple of the frame time).
  void RunUntil(double seconds, float dt = kDt) {
    while (engine::Time::timeAsDouble() < seconds - 1e-9) engine_.Frame(dt);
  }
  engine::GameObject* NewObject(const std::string& name = "object",
                                engine::Transform* parent = nullptr) {
    return engine::GameObject::Create(name, parent);
  }
  engine::TweenSystem& system() { return engine_.Get<engine::TweenSystem>(); }
  static double Now() { return engine::Time::timeAsDouble(); }

  testing_support::EngineWith<engine::TweenSystem> engine_;
};

}  // namespace tweentest
