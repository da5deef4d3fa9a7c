#include "game/session/Main.h"

#include "engine/app/Engine.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Assert.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameDataService.h"
#include "game/core/GameServices.h"
#include "game/core/GameStaticsReset.h"
#include "game/core/MiniBus.h"
#include "game/core/Mono.h"
#include "game/core/ObjectPool.h"
#include "game/core/SceneRoot.h"
#include "game/core/ServiceLocator.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuManager.h"
#include "game/session/SessionController.h"
#include "game/views/MaterialManager.h"
#include "game/views/PlayerViewController.h"

namespace game {

Main::Main() = default;
Main::~Main() = default;

void Main::Awake() {
  // In this order: the services, then the record (which reads the preferences through them),
  // then the pool that every level object comes from.
  instance = this;
  GameServices::Initialize();
  GameStaticsReset::ClearsAtReset([] { instance = nullptr; });
  gameData = std::make_unique<GameData>(ServiceLocator::GetService<GameDataService>().LoadGame());
  ObjectPool::GetInstance().Init();
  SceneRoot::Set(gameObject(), gameData.get());
}

void Main::OnEnable() {
  MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED,
                            MiniBus::Handler::Bind<&Main::OnStateChanged>(this));
}

void Main::OnDisable() {
  MiniBus::UnsubscribeFromEvent(GameEvent::STATE_CHANGED,
                                MiniBus::Handler::Bind<&Main::OnStateChanged>(this));
}

void Main::Start() {
  if (!autoStart) return;  // quiet: the test starts play itself
  // The main menu is on screen before the first level exists.
  MenuManager* menus = MenuManager::Instance();
  menus->InitializeMenus();
  menus->Present<MainMenu>();
  Play();
}

void Main::Play() {
  retired_.reset();
  // The new serial counts from here while a pipeline still stands (it is replaced once the new
  // one is built), and from the new pipeline's arrival when there was none.
  const bool replacing = session_ != nullptr;
  if (replacing) level_.Begin();
  session_ = std::make_unique<SessionController>(*gameData);
  if (!replacing) level_.Begin();

  GH_ASSERT(startCamera != nullptr && gameCamera != nullptr && winCamera != nullptr,
            "Main: the scene sets no startCamera, gameCamera or winCamera");
  GH_ASSERT(gameData->sessionData != nullptr && gameData->sessionData->player != nullptr,
            "Main: the new level has no brush");
  gameCamera->SetFollow(cameraTargetTransform);
  gameCamera->SetLookAt(cameraTargetTransform);
  winCamera->SetFollow(winCameraTarget);
  winCamera->SetLookAt(winCameraTarget);
  engine::Transform* brush = &gameData->sessionData->player->transform();
  startCamera->SetFollow(brush);
  startCamera->SetLookAt(brush);
  // The pooled brush and both targets jumped back to the start: every camera is placed on
  // them at once, and the picture cuts to the start camera instead of blending in from the
  // last level's finish, so a touch at any moment starts play from the start camera's shot.
  // quiet: the camera system is made by the first camera, and a scene may have none yet
  if (engine::CameraSystem* cameras = engine::Engine::Find<engine::CameraSystem>())
    cameras->CutAll();

  const int level = gameData->playerData->Level;
  MaterialManager* look = MaterialManager::Instance();
  GH_ASSERT(look != nullptr, "Main: the scene has no MaterialManager");
  engine::RenderSettings::SetSkybox(look->GetSkybox(level));
  engine::RenderSettings::SetFogColor(look->GetFogColor(level));
}

void Main::EndGame() {
  if (!session_) return;  // quiet: no level since the last EndGame
  session_->Destroy();
  retired_ = std::move(session_);
  level_.End();
  // EndGame runs from inside one of the pipeline's controllers, which must not be freed under
  // its own feet: the pipeline goes at the end of the frame, unless this root has gone first
  // (it frees its pipeline itself) or the next Play came sooner (it frees it too).
  ServiceLocator::GetService<Mono>().DelayedCallByFrame(1, life_.Guard(),
                                                        [this] { retired_.reset(); });
}

void Main::SetCameraPriorities(int start, int game, int win) {
  GH_ASSERT(startCamera != nullptr && gameCamera != nullptr && winCamera != nullptr,
            "Main: the scene sets no startCamera, gameCamera or winCamera");
  startCamera->SetPriority(start);
  gameCamera->SetPriority(game);
  winCamera->SetPriority(win);
}

void Main::OnStateChanged(const EventPayload& payload) {
  const std::optional<SessionState> state = payload.TryGet<SessionState>("state");
  if (!state) return;  // not a level state: ignored
  switch (*state) {
    case SessionState::START:
      SetCameraPriorities(10, 1, 1);
      break;
    case SessionState::PLAY:
      SetCameraPriorities(1, 10, 1);
      break;
    case SessionState::END_ANIMATION:
      SetCameraPriorities(1, 1, 10);
      break;
    case SessionState::COUNTDOWN:
    case SessionState::END:
      break;
  }
}

void Main::OnApplicationPause(bool paused) {
  // Only going to the background saves; coming back does not.
  if (paused) ServiceLocator::GetService<GameDataService>().SaveGame(*gameData);
}

void Main::OnDestroy() {
  if (gameData && ServiceLocator::HasService<GameDataService>()) {
    ServiceLocator::GetService<GameDataService>().SaveGame(*gameData);
  }
  SceneRoot::Clear(gameObject());
  if (instance == this) instance = nullptr;
  life_.End();
}

}  // namespace game
