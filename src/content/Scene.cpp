#include "content/Scene.h"

#include "content/AssetPaths.h"
#include "content/SceneData.h"
#include "content/ui/BusinessBuilder.h"
#include "content/ui/CanvasBuilder.h"
#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/ObjectPool.h"
#include "game/core/SceneRoot.h"
#include "game/model/GameData.h"
#include "game/services/FloatingText.h"
#include "game/session/Main.h"
#include "game/session/SessionController.h"
#include "game/session/SessionNames.h"
#include "game/views/MaterialManager.h"
#include "game/views/ObjectUtils.h"

namespace content {

namespace {

// Where each shot stands relative to what it follows, where it aims relative to what it looks
// at, and how it is damped; world units. The game shot aims ahead of the brush: the brush at
// the top of its highest hop and the far edge of the next nail both stay below the HUD's
// progress bar, the brush on a finger in the lower third. The win shot aims below its target,
// so the boards the stars climb stand above the end menu's card.
struct Shot {
  engine::Vec3 offset;
  engine::Vec3 lookAtOffset;
  engine::Vec3 damping;
  float fieldOfView;
};
constexpr Shot kStartShot{{0.0f, 3.6f, -6.6f}, {0, 0, 0}, {0, 0, 0}, 50.0f};  // under the title
constexpr Shot kGameShot{{0.0f, 6.5f, -6.0f}, {0, 0, 3.5f}, {0, 0.2f, 0.15f}, 52.0f};
constexpr Shot kWinShot{{0.0f, 3.0f, -13.0f}, {0, -1.0f, 0}, {0, 0.1f, 0.1f}, 55.0f};

// The height of the nails and the walking surfaces of the fingers.
constexpr float kCourseSurfaceY = 0.0f;

constexpr float kSunIntensity = 0.62f;
constexpr engine::Color kAmbient{0.44f, 0.42f, 0.50f, 1};

engine::VirtualCamera* MakeShot(engine::GameObject& root, const char* name, const Shot& shot,
                                int priority) {
  engine::GameObject* object = root.CreateChild(name);
  auto* camera = object->AddComponent<engine::VirtualCamera>();
  camera->SetFollowOffset(shot.offset);
  camera->SetLookAtOffset(shot.lookAtOffset);
  camera->SetPositionDamping(shot.damping);
  camera->SetFieldOfView(shot.fieldOfView);
  camera->SetPriority(priority);
  return camera;
}

}  // namespace

game::Main* BuildScene() {
  // The sun: from behind the camera's left shoulder, so the fingers' tops catch the light.
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
  // A warm sun and a cool, lilac fill: together they stay under full white on the pale board
  // tops, so the tops keep their shading instead of burning out.
  sun->AddComponent<engine::Light>(engine::Color{1.0f, 0.96f, 0.90f, 1}, kSunIntensity);
  engine::RenderSettings::SetAmbientLight(kAmbient);
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogDistances(25.0f, 90.0f);

  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetMain(true);
  camera->SetClipPlanes(0.1f, 400.0f);
  cameraObject->AddComponent<engine::CameraBrain>()->SetBlendTime(1.0f);

  // The look of the levels, before the root applies the first level's sky.
  engine::Log::Info("Content: assets from " + AssetsDir().string());
  engine::GameObject* look = engine::GameObject::Create("MaterialManager");
  auto* materials = look->AddComponent<game::MaterialManager>();
  LoadSceneData(AssetPath("scene.json")).ApplyTo(*materials);

  // The root: built detached so that its cameras and targets exist when it wakes up.
  auto detached = engine::GameObject::MakeDetached("Main");
  game::Main* root = detached->AddComponent<game::Main>();
  root->startCamera = MakeShot(*detached, "StartCamera", kStartShot, 10);
  root->gameCamera = MakeShot(*detached, "GameCamera", kGameShot, 1);
  root->winCamera = MakeShot(*detached, "WinCamera", kWinShot, 1);
  // After a fall its target sinks with the brush; the shot stops at the course's surface and
  // watches the brush fall away, rather than follow it down between the platform blocks.
  root->winCamera->SetTargetFloor(kCourseSurfaceY);
  root->cameraTargetTransform = &detached->CreateChild("CameraTarget")->transform();
  root->winCameraTarget = &detached->CreateChild("WinCameraTarget")->transform();
  engine::Scene::Current()->Adopt(std::move(detached));

  BuildCanvas();
  BuildBusiness();
  // A perfect nail's star and a grade's rating come from the pool: the first of each is made
  // with the scene, not in the middle of the first grade's frame.
  game::ObjectUtils::Prepare(game::kStarKey);
  game::ObjectPool::GetInstance().RegisterObject(game::FloatingText::kPoolKey,
                                                 game::FloatingText::kPoolKey, 1);
  // Between two levels (the three frames from the end of one to the start of the next) the
  // scene holds no level: the picture of the last frame stays up until the next level is
  // built and its cameras are placed.
  engine::Engine::Current().SetDrawGate([] {
    const game::GameData* data = game::SceneRoot::gameData();
    return data == nullptr || data->sessionData != nullptr;
  });
  return root;
}

}  // namespace content
