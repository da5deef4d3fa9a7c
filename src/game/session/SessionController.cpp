/*
 * Runs one level from construction to teardown. The constructor creates the session record, builds
 * the controllers in a fixed order and registers a frame update, an application pause listener and
 * a resume handler, all bound to this object. Each frame then passes through the controllers in
 * build order. Pausing removes only the update listener, so the resume handler is still there to
 * add it back. Destroy unregisters everything and takes the record out of the shared GameData.
 */
#include "game/session/SessionController.h"

#include <string>

#include "engine/core/Assert.h"
#include "engine/scene/GameObject.h"
#include "game/core/Dbg.h"
#include "game/core/LogColor.h"
#include "game/core/MiniBus.h"
#include "game/core/Mono.h"
#include "game/core/SceneRoot.h"
#include "game/core/ServiceLocator.h"
#include "game/core/Trace.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PauseMenu.h"
#include "game/model/GameData.h"
#include "game/session/CourseBuilderController.h"
#include "game/session/FinishController.h"
#include "game/session/LevelController.h"
#include "game/session/MovementController.h"
#include "game/session/PerfectController.h"
#include "game/session/PlayerHopController.h"
#include "game/session/PlayerPaintController.h"
#include "game/session/SessionStateController.h"
#include "game/session/SimpleCameraFollowController.h"
#include "game/session/SlideInputController.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/StarboardViewController.h"
#include "game/views/ViewController.h"

namespace game {

namespace {
// Adding and removing both build the listener here, so the two calls name the same method on the
// same object and no handle has to be stored.
IMono::UpdateListener ExecuteListener(SessionController* self) {
  return IMono::UpdateListener::Bind<&SessionController::Execute>(self);
}
IMono::PauseListener PauseListener(SessionController* self) {
  return IMono::PauseListener::Bind<&SessionController::Pause>(self);
}
MiniBus::Handler ResumeHandler(SessionController* self) {
  return MiniBus::Handler::Bind<&SessionController::OnResumeButtonClick>(self);
}
}  // namespace

SessionController::SessionController(GameData& gameData) : gameData_(gameData) { Initialize(); }

// Does no teardown itself: Destroy has to run first, because the listeners registered in
// Initialize are bound to this object.
SessionController::~SessionController() = default;

void SessionController::Initialize() {
  // Must precede the first controller, whose constructor already sets START on this record.
  gameData_.sessionData = std::make_unique<SessionData>();
  Dbg::Log("Initialize Session \tLevel => " + std::to_string(gameData_.playerData->Level),
           LogColor::DEEP_SKY_BLUE);

  // Each is appended right after it is made: later constructors may rely on earlier ones.
  controllers_.push_back(std::make_unique<SessionStateController>(gameData_));
  controllers_.push_back(std::make_unique<LevelController>(gameData_));
  // Its constructor reads the position of sessionData->player, so the player has to be set by now.
  controllers_.push_back(std::make_unique<SimpleCameraFollowController>(gameData_));
  controllers_.push_back(std::make_unique<SlideInputController>(gameData_));
  controllers_.push_back(std::make_unique<CourseBuilderController>(gameData_));
  controllers_.push_back(std::make_unique<PlayerHopController>(gameData_));
  controllers_.push_back(std::make_unique<PlayerPaintController>(gameData_));
  controllers_.push_back(std::make_unique<MovementController>(gameData_));
  controllers_.push_back(std::make_unique<PerfectController>(gameData_));
  controllers_.push_back(std::make_unique<FinishController>(gameData_));

  // The listeners are added once the list is complete, so no tick can run a half-built pipeline.
  Mono& mono = ServiceLocator::GetService<Mono>();
  mono.AddUpdateListener(ExecuteListener(this));
  mono.AddPauseListener(PauseListener(this));
  MiniBus::SubscribeToEvent(GameEvent::RESUME_BUTTON_CLICK, ResumeHandler(this));
  // Left until the pipeline is built, since it reads the boards and the nail colour from the
  // session record.
  if (Trace::enabled()) TraceLevelStart();
}

void SessionController::TraceLevelStart() const {
  const SessionData& s = *gameData_.sessionData;
  const ConfigData& config = *gameData_.configData;
  // ordered_json keeps keys in insertion order, so each board is written as x, y, z, yaw, nail.
  nlohmann::ordered_json boards = nlohmann::ordered_json::array();
  for (const PaintboardViewController* board : s.paintboards) {
    const engine::Vec3 p = board->transform().position();
    boards.push_back({{"x", p.x},
                      {"y", p.y},
                      {"z", p.z},
                      {"yaw", board->transform().eulerAngles().y},
                      {"nail", board->chosenNailIndex()}});
  }
  nlohmann::ordered_json multipliers = nlohmann::ordered_json::array();
  for (const StarboardViewController* board : s.starboards)
    multipliers.push_back(board->GetMultiplier());
  Trace::Emit("level_start",
              {{"level", gameData_.playerData->Level},
               {"length", s.levelLength},
               {"mode", config.shouldHop ? "hop" : "press"},
               {"kind", config.useSingleFinger ? "finger" : "hand"},
               {"boards", boards},
               {"multipliers", multipliers},
               {"nailColor", {s.nailColor.r, s.nailColor.g, s.nailColor.b, s.nailColor.a}}});
}

void SessionController::Execute() {
  // A controller that throws ends this frame's pass; the next frame starts at the first again.
  for (auto& controller : controllers_) controller->Execute();
}

void SessionController::Pause(bool isPaused) {
  // Returning to the foreground (isPaused false) does nothing here: the level waits for the resume
  // event. The null test covers a record that teardown has already taken away.
  if (isPaused && gameData_.sessionData && gameData_.sessionData->state() == SessionState::PLAY) {
    PauseGame();
  }
}

void SessionController::PauseGame() {
  // Stops every controller's Execute at once, as they are all ticked through this one listener.
  ServiceLocator::GetService<Mono>().RemoveUpdateListener(ExecuteListener(this));
  GH_ASSERT(gameData_.sessionData != nullptr, "SessionController: paused after teardown");
  gameData_.sessionData->isPaused = true;
  MenuManager* menus = MenuManager::Instance();
  GH_ASSERT(menus != nullptr, "SessionController: the scene has no MenuManager");
  menus->Present<PauseMenu>();
}

void SessionController::OnResumeButtonClick(const EventPayload& payload) {
  // The same event works both ways: true pauses, false resumes.
  if (payload.Get<bool>("pause")) {
    PauseGame();
    return;
  }
  if (gameData_.sessionData && gameData_.sessionData->state() == SessionState::PLAY) {
    gameData_.sessionData->isPaused = false;
  }
  // The frame driver ignores a listener that is already there.
  ServiceLocator::GetService<Mono>().AddUpdateListener(ExecuteListener(this));
}

void SessionController::Destroy() {
  if (destroyed_) return;  // quiet: torn down already
  // Set before any other work, so a nested call during the teardown returns at once.
  destroyed_ = true;
  Mono& mono = ServiceLocator::GetService<Mono>();
  mono.RemoveUpdateListener(ExecuteListener(this));

  // Every view on the scene root and its active descendants, parents before children.
  engine::GameObject* root = SceneRoot::object();
  GH_ASSERT(root != nullptr, "SessionController: there is no scene root");
  std::vector<ViewController*> views;
  // The views are collected before the first Reset, so objects going back to the pool do not
  // disturb the walk.
  root->GetComponentsInChildren<ViewController>(views, false);
  for (ViewController* view : views) view->Reset();

  // The controllers are not freed here, only told to let go. SessionStateController::End can be
  // what started this teardown, and it still has to return into its own object.
  for (auto& controller : controllers_) controller->Destroy();

  MiniBus::UnsubscribeFromEvent(GameEvent::RESUME_BUTTON_CLICK, ResumeHandler(this));
  mono.RemovePauseListener(PauseListener(this));
  // The move leaves gameData_.sessionData null, which Pause and the delayed reward callback of
  // SessionStateController test for. It comes last so that the resets and controllers above still
  // find the record.
  finished_ = std::move(gameData_.sessionData);
}

}  // namespace game
