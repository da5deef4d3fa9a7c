/*
 * Checks that the camera shake service takes its impulse source from a template at start-up, keeps
 * it across a scene load, and adds an impulse to the camera system on request. A second case
 * starts the game without the template.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/core/GameServices.h"
#include "game/core/ServiceLocator.h"
#include "game/services/CameraShakeSourceService.h"
#include "support/GameEngine.h"

namespace {

using game::CameraShakeSourceService;

game::CameraShakeSourceService& Shakes() {
  return game::ServiceLocator::GetService<CameraShakeSourceService>();
}

TEST(CameraShakeSourceServiceTest, TheSourceSurvivesASceneLoadAndShakesTheCameras) {
  testing_support::GameEngine engine;
  // Registered before Initialize, because the service creates its source during start-up.
  engine::Resources::RegisterTemplate("CameraShakeSource", [] {
    auto root = engine::GameObject::MakeDetached("CameraShakeSource");
    auto* source = root->AddComponent<engine::ImpulseSource>();
    source->SetDefaultImpulse({0, 0, 0.6f});
    source->SetDuration(0.5f);
    return root;
  });
  game::GameServices::Initialize();

  engine::ImpulseSource* source = Shakes().impulseSource();
  ASSERT_NE(source, nullptr);
  engine.scene().LoadEmpty();
  // A frame runs after the load, so the source is shown to survive beyond the moment of the load
  // itself.
  engine.Frame(1 / 60.0f);
  ASSERT_FALSE(source->gameObject()->IsDestroyed());
  EXPECT_EQ(engine.scene().FindByName("CameraShakeSource"), source->gameObject());

  engine::CameraSystem& cameras = engine.Get<engine::CameraSystem>();
  ASSERT_EQ(cameras.liveImpulseCount(), 0u);
  Shakes().GenerateCameraShakeImpulse();
  EXPECT_EQ(cameras.liveImpulseCount(), 1u);

  // The template's own impulse: along z, up to 0.6 world units, gone after 0.5 s.
  float peak = 0;
  // 20 frames are about 0.33 s, still inside the 0.5 s impulse. The peak is kept because the
  // offset varies from frame to frame.
  for (int frame = 0; frame < 20; ++frame) {
    engine.Frame(1 / 60.0f);
    const engine::Vec3 offset = cameras.ImpulseOffset();
    EXPECT_FLOAT_EQ(offset.x, 0);
    EXPECT_FLOAT_EQ(offset.y, 0);
    peak = std::max(peak, std::abs(offset.z));
  }
  EXPECT_GT(peak, 0.1f);
  // The small allowance covers float rounding only.
  EXPECT_LE(peak, 0.6f + 1e-5f);
  // Brings the total to 40 frames, about 0.67 s, which is past the end of the impulse.
  for (int frame = 0; frame < 20; ++frame) engine.Frame(1 / 60.0f);
  EXPECT_EQ(cameras.liveImpulseCount(), 0u);
}

TEST(CameraShakeSourceServiceTest, WithoutItsTemplateTheGameStartsAndNothingShakes) {
  testing_support::GameEngine engine;
  engine::LogCapture capture;
  game::GameServices::Initialize();
  EXPECT_TRUE(capture.Contains("Prefab file can not found: CameraShakeSource"));
  EXPECT_EQ(Shakes().impulseSource(), nullptr);

  // With no source the call has to return quietly: it neither crashes nor adds an impulse.
  Shakes().GenerateCameraShakeImpulse();
  EXPECT_EQ(engine::Engine::Get<engine::CameraSystem>().liveImpulseCount(), 0u);
}

}  // namespace
