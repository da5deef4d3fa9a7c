#include "game/session/SessionStateController.h"

#include <algorithm>
#include <string>

#include "engine/core/Assert.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/business/ZelBusinessManager.h"
#include "game/core/Dbg.h"
#include "game/core/GameDataService.h"
#include "game/core/LogColor.h"
#include "game/core/MiniBus.h"
#include "game/core/Mono.h"
#include "game/core/Persistence.h"
#include "game/core/ServiceLocator.h"
#include "game/core/Trace.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuManager.h"
#include "game/model/GameData.h"
#include "game/model/Progress.h"
#include "game/session/Main.h"
#include "game/session/SessionNames.h"
#include "game/views/ObjectUtils.h"
#include "game/views/PlayerViewController.h"
#include "game/views/RoundblockViewController.h"
#include "game/views/StarViewController.h"
#include "game/views/StarboardViewController.h"

namespace game {

namespace {

MiniBus::Handler StateHandler(SessionStateController* self) {
  return MiniBus::Handler::Bind<&SessionStateController::OnStateChanged>(self);
}
MiniBus::Handler HomeHandler(SessionStateController* self) {
  return MiniBus::Handler::Bind<&SessionStateController::OnHomeButtonClick>(self);
}

}  // namespace

SessionStateController::SessionStateController(GameData& gameData) : gameData_(gameData) {
  MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED, StateHandler(this));
  MiniBus::SubscribeToEvent(GameEvent::HOME_BUTTON_CLICK, HomeHandler(this));
  Dbg::Log("Initialize SessionStateController ", LogColor::DEEP_SKY_BLUE);
  gameData_.sessionData->SetState(SessionState::START);
}

void SessionStateController::Destroy() {
  MiniBus::UnsubscribeFromEvent(GameEvent::STATE_CHANGED, StateHandler(this));
  MiniBus::UnsubscribeFromEvent(GameEvent::HOME_BUTTON_CLICK, HomeHandler(this));
  // The camera's climb of this level's end animation must not carry into the next level.
  Main* root = Main::Instance();
  GH_ASSERT(root != nullptr && root->winCameraTarget != nullptr,
            "SessionStateController: no Main with a winCameraTarget");
  engine::tween::Kill(root->winCameraTarget->gameObject());
}

void SessionStateController::OnStateChanged(const EventPayload& payload) {
  const SessionState state = payload.Get<SessionState>("state");
  Dbg::Log(std::string("State changed => ") + ToString(state), LogColor::CYAN);
  if (Trace::enabled()) Trace::Emit("state", {{"state", ToString(state)}});
  switch (state) {
    case SessionState::START:
      Start();
      break;
    case SessionState::PLAY:
      Play();
      break;
    case SessionState::END_ANIMATION:
      END_ANIMATION();
      break;
    case SessionState::END:
      End();
      break;
    case SessionState::COUNTDOWN:
      break;
  }
}

void SessionStateController::OnHomeButtonClick(const EventPayload&) {
  GH_ASSERT(gameData_.sessionData != nullptr,
            "SessionStateController: home pressed after teardown");
  gameData_.sessionData->SetState(SessionState::END);
}

void SessionStateController::Start() {
  ZelBusinessManager::ReportGameStart(gameData_.playerData->Level);
}

void SessionStateController::Play() {
  gameData_.sessionData->isPlayable = true;
  gameData_.sessionData->player->ChangeState(CharacterState::Running);
}

void SessionStateController::END_ANIMATION() {
  SessionData& session = *gameData_.sessionData;
  PlayerViewController& brush = *session.player;
  Main& root = *Main::Instance();
  engine::Transform& winTarget = *root.winCameraTarget;
  winTarget.SetPosition(brush.transform().position());

  const bool won = session.isLevelCompleted && brush.GetCharacterState() != CharacterState::Dead;
  if (!won) {
    // The end menu shows its result from this publication, with the total unchanged.
    PlayerData& player = *gameData_.playerData;
    player.SetSoftCurrency(player.softCurrency());
    session.isSessionOver = true;
    return;
  }

  const float duration = kStarFlightSeconds;
  // Star i lands on board i. The course builds one board per nail and a board earns one star,
  // so the two counts agree; should they ever not, the stars without a board stay on the cap
  // and only the ones that land count.
  const int earned = static_cast<int>(session.stars.size());
  const int n = std::min(earned, static_cast<int>(session.starboards.size()));
  if (n < earned) {
    Dbg::Log("More stars (" + std::to_string(earned) + ") than finish boards (" +
                 std::to_string(n) + "): the extra stars stay on the cap",
             LogColor::RED);
  }
  // The flights and the reward belong to this level: nothing of them once it has ended.
  const engine::Expiry level = root.LevelGuard();
  Mono& mono = ServiceLocator::GetService<Mono>();

  for (int i = 0; i < n; ++i) {
    StarViewController* star = session.stars[static_cast<std::size_t>(i)];
    StarboardViewController* board = session.starboards[static_cast<std::size_t>(i)];
    mono.DelayedCall(static_cast<float>(i) * kStarStaggerSeconds, level, [star, board, duration] {
      star->Link();
      engine::Transform& t = star->transform();
      engine::tween::Rotate(t, {0, 90, 0}, duration);
      engine::tween::Move(t, board->starContainer->position(), duration)
          ->SetEase(engine::Ease::InOutCubic);
      engine::Sequence* grow = engine::tween::NewSequence(star->gameObject());
      grow->AppendInterval(duration * 0.33f);
      grow->Append(
          engine::tween::Scale(t, {5, 5, 5}, duration * 0.67f)->SetEase(engine::Ease::OutBack));
    });
  }

  const float total = static_cast<float>(n) * kStarStaggerSeconds;
  const engine::Vec3 destination = n > 0 ? session.roundBlock->topPosition->position() +
                                               engine::Vec3{0, static_cast<float>(n - 1) * 2.0f, 0}
                                         : brush.transform().position() + engine::Vec3{0, 3, 0};
  engine::Sequence* climb = engine::tween::NewSequence(winTarget.gameObject());
  climb->AppendInterval(0.5f);
  climb->Append(engine::tween::Move(winTarget, destination, total + duration + 1.0f));

  GameData* data = &gameData_;
  mono.DelayedCall(total + duration + 1.0f, level, [data, n] {
    if (!data->sessionData) return;  // quiet: the level is being torn down
    SessionData& s = *data->sessionData;
    int reward = 0;
    int multiplier = 0;
    if (n > 0) {
      StarboardViewController* top = s.starboards[static_cast<std::size_t>(n - 1)];
      ObjectUtils::CreateObject(top->starContainer->position(), {1, 1, 1}, {0, 0, 0}, kStarFxKey);
      multiplier = top->GetMultiplier();
      reward = n * multiplier;
    }
    PlayerData& player = *data->playerData;
    player.SetSoftCurrency(SaturatingAdd(player.softCurrency(), reward));
    if (Trace::enabled()) {
      Trace::Emit("reward", {{"stars", n},
                             {"multiplier", multiplier},
                             {"amount", reward},
                             {"softCurrency", player.softCurrency()}});
    }
    s.isSessionOver = true;
  });
}

void SessionStateController::End() {
  // In this order; the level is not saved here but at the end, once it has advanced.
  PlayerData& player = *gameData_.playerData;
  SessionData& session = *gameData_.sessionData;
  if (player.Level == 1) {
    Persistence& persistence = ServiceLocator::GetService<Persistence>();
    persistence.Set<int>(kLevelAttemptsKey,
                         SaturatingAdd(persistence.Get<int>(kLevelAttemptsKey, 0), 1), true);
  }
  const bool completed = session.isLevelCompleted;
  const int played = player.Level;
  ZelBusinessManager::ReportGameEnd(completed, played, std::to_string(session.score));
  if (completed) player.SetLevel(NextLevel(player.Level));
  if (Trace::enabled()) {
    Trace::Emit(
        "level_end",
        {{"level", played}, {"completed", completed}, {"softCurrency", player.softCurrency()}});
  }

  GameData* data = &gameData_;
  Main::Instance()->EndGame();  // this controller is torn down here: touch no member after it
  ServiceLocator::GetService<Mono>().DelayedCallByFrame(3, [] {
    // quiet: three frames on, the scene may be shutting down
    if (MenuManager* menus = MenuManager::Instance()) menus->Present<MainMenu>();
    if (Main* root = Main::Instance()) root->Play();
  });
  // A crash after a won level must not lose it: save, and write the store out.
  ServiceLocator::GetService<GameDataService>().SaveGame(*data);
  engine::Prefs::Save();
}

}  // namespace game
