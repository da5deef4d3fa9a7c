/*
 * Exercises camera shake end to end: a source starts an impulse, the camera system keeps it alive,
 * and the picture shown moves off the pose of the live shot. The fixture gives the source a known
 * size, duration and frequency and then runs one frame, so the shot is already on screen when a
 * test body begins. The shake is measured as the shown position minus the shot's own, so zero
 * means that the picture sits on the shot.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CameraFixture.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace {

using camera_test::CameraFixture;
using camera_test::ExpectNear;
using engine::ImpulseSource;
using engine::Vec3;

class ImpulseSourceTest : public CameraFixture {
 protected:
  ImpulseSourceTest() {
    // Without blend time the shot is shown at once, so the rest of a blend can't be mistaken for
    // shake.
    brain->SetBlendTime(0);
    shot = MakeShot("shot", {0, 5, -10}, 10);
    source = engine::GameObject::Create("CameraShakeSource")->AddComponent<ImpulseSource>();
    source->SetDefaultImpulse({0, -0.5f, 0});
    source->SetDuration(0.5f);
    source->SetFrequency(10);
    engine.Frame(0.01f);
  }
  // How far the picture is from the shot itself.
  Vec3 shake() const { return shownPosition() - shot->transform().position(); }
  engine::CameraSystem& system() { return engine.Get<engine::CameraSystem>(); }

  engine::VirtualCamera* shot = nullptr;
  ImpulseSource* source = nullptr;
};

TEST_F(ImpulseSourceTest, AShakeMovesThePictureAlongTheImpulseAndDiesAwayToNothing) {
  source->GenerateImpulse();
  float firstHalfPeak = 0;
  float lastQuarterPeak = 0;
  for (int frame = 1; frame < 50; ++frame) {  // 0.49 s of the 0.5 s shake
    engine.Frame(0.01f);
    const Vec3 offset = shake();
    EXPECT_NEAR(offset.x, 0, 1e-5f);
    EXPECT_NEAR(offset.z, 0, 1e-5f);
    EXPECT_LE(std::abs(offset.y), 0.5f + 1e-5f);
    // Frame 25 is 0.25 s, half of the shake; frame 38 is 0.38 s, just past three quarters. Peaks
    // are compared because an oscillating offset may be near zero on a single frame.
    if (frame <= 25) firstHalfPeak = std::max(firstHalfPeak, std::abs(offset.y));
    if (frame >= 38) lastQuarterPeak = std::max(lastQuarterPeak, std::abs(offset.y));
  }
  EXPECT_GT(firstHalfPeak, 0.2f);
  EXPECT_LT(lastQuarterPeak, firstHalfPeak * 0.25f);

  engine.Frame(0.01f);
  EXPECT_EQ(system().liveImpulseCount(), 0u);
  EXPECT_EQ(shownPosition(), shot->transform().position());
  engine.Frame(0.01f);
  EXPECT_EQ(shownPosition(), shot->transform().position());
}

TEST_F(ImpulseSourceTest, ShakesAddUp) {
  source->GenerateImpulse();
  engine.Frame(0.02f);
  const Vec3 single = shake();
  ASSERT_GT(std::abs(single.y), 0.05f);
  Run(1.0f);  // long over

  source->GenerateImpulse();
  source->GenerateImpulse({0.5f, 0, 0});
  engine.Frame(0.02f);
  // Both impulses have size 0.5 and the same age. The -0.5 on y gave single.y, so +0.5 on x must
  // give -single.y.
  ExpectNear(shake(), {-single.y, single.y, 0}, 1e-4f);
}

TEST_F(ImpulseSourceTest, AShotWithNoImpulseGainDoesNotShake) {
  shot->SetImpulseGain(0);
  source->GenerateImpulse();
  for (int frame = 0; frame < 10; ++frame) {
    engine.Frame(0.01f);
    EXPECT_EQ(shownPosition(), shot->transform().position());
  }
  EXPECT_EQ(system().liveImpulseCount(), 1u);  // the shake is there, this shot ignores it
}

TEST_F(ImpulseSourceTest, AShakeOutlivesItsSource) {
  source->GenerateImpulse();
  engine.scene().Destroy(source->gameObject());
  engine.Frame(0.02f);
  EXPECT_GT(std::abs(shake().y), 0.05f);
  Run(0.5f);
  EXPECT_EQ(system().liveImpulseCount(), 0u);
  EXPECT_EQ(shownPosition(), shot->transform().position());
}

TEST_F(ImpulseSourceTest, BadSettingsAreRefusedWithALogLine) {
  engine::LogCapture log;
  for (const float bad : {0.0f, -1.0f, NAN}) {
    // The fixture's 0.5 and 10 must survive the refused values.
    source->SetDuration(bad);
    source->SetFrequency(bad);
  }
  EXPECT_FLOAT_EQ(source->duration(), 0.5f);
  EXPECT_FLOAT_EQ(source->frequency(), 10);
  EXPECT_EQ(log.Count("duration"), 3);
  EXPECT_EQ(log.Count("frequency"), 3);
  source->GenerateImpulse();
  EXPECT_EQ(system().liveImpulseCount(), 1u);
}

}  // namespace
