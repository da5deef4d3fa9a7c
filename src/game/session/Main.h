#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Expiry.h"
#include "engine/scene/Component.h"
#include "game/core/EventPayload.h"
#include "game/model/GameData.h"

namespace engine {
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

class SessionController;

// The scene root: starts the game when the scene is created (services, the save game, the
// object pool), owns the GameData record for the whole run, builds each level's pipeline
// (Play) and tears it down (EndGame), switches the three cameras with the level's state,
// sets the sky and fog of the level, and saves the player's progress when the application
// goes to the background and when it is destroyed.
class Main : public engine::Component {
 public:
  Main();
  ~Main() override;

  static Main* Instance() { return instance; }

  GameData& GetGameData() { return *gameData; }
  // Builds a new level pipeline and points the cameras at it.
  void Play();
  // Tears the running pipeline down; there is none until the next Play.
  void EndGame();
  SessionController* sessionController() const { return session_.get(); }

  // Identifies the level being played: grows at every Play, 0 while there is no pipeline.
  std::uint64_t sessionSerial() const { return level_.alive() ? level_.serial() : 0; }
  // Guards work on behalf of the level being played now (the record of this root and that
  // level's serial): it expires when the level is torn down or the root goes away. Expired
  // when there is no level.
  engine::Expiry LevelGuard() const { return life_.Guard().WithLevel(level_.Guard()); }
  // The same for the current root; expired when there is none.
  static engine::Expiry CurrentLevelGuard() {
    return instance ? instance->LevelGuard() : engine::Expiry::Expired();
  }

  // ---- Set by the scene ----
  engine::VirtualCamera* startCamera = nullptr;
  engine::VirtualCamera* gameCamera = nullptr;
  engine::VirtualCamera* winCamera = nullptr;
  engine::Transform* cameraTargetTransform = nullptr;
  engine::Transform* winCameraTarget = nullptr;
  // When false the root only starts the services and waits: nothing is presented and no level
  // is built until Play() is called (tests that drive the start themselves).
  bool autoStart = true;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void OnStateChanged(const EventPayload& payload);
  void SetCameraPriorities(int start, int game, int win);

  static inline Main* instance = nullptr;
  std::unique_ptr<GameData> gameData;
  std::unique_ptr<SessionController> session_;
  // A torn-down pipeline until the end of the frame of its EndGame (or the next Play).
  std::unique_ptr<SessionController> retired_;

  // Alive while a level pipeline exists; one life per level.
  engine::Lifetime level_{false};
  engine::Lifetime life_;  // ends when this root is destroyed
};

}  // namespace game
