/*
 * Checks the life of a particle burst: launch, motion, fading, death, the cap on particles and the
 * restart when its object is shown again. The fixture puts each system on an object at (1, 2, 3).
 * Some tests step a system directly with Simulate, while one runs engine frames to show that the
 * system follows the engine's clock.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/support/EngineWith.h"

namespace {

using TestEngine = testing_support::EngineWith<engine::RenderRegistry>;

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

class ParticleSystemTest : public testing::Test {
 protected:
  ParticleSystem* Make(ParticleSystem::Settings settings) {
    GameObject* go = GameObject::Create("StarFX");
    // Away from the origin, so that a burst which ignored its object's position would be noticed.
    go->transform().SetPosition({1, 2, 3});
    return go->AddComponent<ParticleSystem>(settings);
  }
  TestEngine engine_;
};

TEST_F(ParticleSystemTest, BurstMovesFadesAndDiesAfterItsLifetime) {
  ParticleSystem* fx = Make({.startColor = {1, 0.5f, 0, 0.8f},
                             .startSize = 0.2f,
                             .startSpeed = 3,
                             .lifetime = 0.5f,
                             .burstCount = 12,
                             .spread = 40});
  EXPECT_FALSE(fx->isPlaying());
  fx->Play();
  ASSERT_TRUE(fx->isPlaying());
  ASSERT_EQ(fx->particles().size(), 12u);
  // Speed is 3, so velocity.y / 3 is the cosine of the angle from straight up; within 40 degrees
  // it is at least about 0.766.
  const float minCos = std::cos(40 * engine::math::kDegToRad);
  for (const auto& p : fx->particles()) {
    EXPECT_EQ(p.position, (Vec3{1, 2, 3}));
    EXPECT_NEAR(glm::length(p.velocity), 3, 1e-4f);
    EXPECT_GE(p.velocity.y / 3, minCos - 1e-4f) << "inside the cone around up";
    EXPECT_EQ(p.size, 0.2f);
  }

  // Half the lifetime: distance 3 * 0.25 = 0.75, and alpha 0.8 * 0.5 = 0.4.
  fx->Simulate(0.25f);
  ASSERT_EQ(fx->particles().size(), 12u);
  for (const auto& p : fx->particles()) {
    EXPECT_NEAR(glm::length(p.position - Vec3{1, 2, 3}), 0.75f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.4f, 1e-5f) << "half its life: half its alpha";
    EXPECT_EQ(p.color.r, 1.0f);
  }
  // Age now equals the lifetime exactly, which already counts as dead.
  fx->Simulate(0.25f);
  EXPECT_TRUE(fx->particles().empty());
  EXPECT_FALSE(fx->isPlaying());
}

TEST_F(ParticleSystemTest, GravityModifierPullsParticlesDown) {
  ParticleSystem* fx =
      Make({.startSpeed = 0, .lifetime = 2, .burstCount = 3, .gravityModifier = 0.5f});
  fx->Play();
  fx->Simulate(0.1f);
  fx->Simulate(0.1f);
  for (const auto& p : fx->particles()) {
    // Two steps of 0.1 s add up to 0.2 s of gravity at half strength. Start speed is 0, so nothing
    // else moves the particles.
    EXPECT_NEAR(p.velocity.y, 0.2f * 0.5f * ParticleSystem::kGravity, 1e-5f);
    EXPECT_LT(p.position.y, 2.0f);
  }
}

TEST_F(ParticleSystemTest, StopClearsAndBurstsAreCappedAndFollowTheEngineClock) {
  ParticleSystem* fx = Make({.lifetime = 0.3f, .burstCount = 40, .maxParticles = 50});
  fx->Play();
  // A second burst adds to the first: of its 40 particles only 10 fit under the cap of 50.
  fx->Play();
  EXPECT_EQ(fx->particles().size(), 50u);
  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->particles().empty());

  fx->Play();
  for (int i = 0; i < 17; ++i) engine_.Frame(1 / 60.0f);  // 0.283 s
  EXPECT_TRUE(fx->isPlaying());
  // Two more frames make 19, about 0.317 s, past the lifetime of 0.3 s.
  for (int i = 0; i < 2; ++i) engine_.Frame(1 / 60.0f);
  EXPECT_FALSE(fx->isPlaying());
}

TEST_F(ParticleSystemTest, PlayOnEnableBurstsWhenShownAndHidingStopsIt) {
  ParticleSystem* fx = Make({.burstCount = 5, .playOnEnable = true});
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_EQ(fx->particles().size(), 5u);
  fx->gameObject()->SetActive(false);
  EXPECT_FALSE(fx->isPlaying());
  // Showing the object again launches a new burst of 5; the old particles were cleared when it was
  // hidden.
  fx->gameObject()->SetActive(true);
  EXPECT_EQ(fx->particles().size(), 5u);
}

TEST_F(ParticleSystemTest, SameSeedSameBurst) {
  // Both systems share seed and settings, so even with a spread of 180 degrees their velocities
  // must match one by one.
  ParticleSystem* a = Make({.burstCount = 4, .spread = 180, .seed = 9});
  ParticleSystem* b = Make({.burstCount = 4, .spread = 180, .seed = 9});
  a->Play();
  b->Play();
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
}

}  // namespace
