/*
 * Drives the in-level HUD in two ways: bus events move the bar and the markers as they arrive,
 * while Update polls the session each frame to fade the content during the final jump. OnInit has
 * to run first, since it makes the subscriptions and fetches the gameData pointer that the later
 * methods read. OnBeforeAppear then empties the bar and restores the alpha that the last fade used
 * up. Both OnDestroy and the destructor lead to Unsubscribe, where subscribed_ turns a second pass
 * into a no-op.
 */
#include "game/menus/InGameMenu.h"

#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/MiniBus.h"
#include "game/core/SceneRoot.h"
#include "game/model/GameData.h"
#include "game/model/GameElementType.h"

namespace game {

// Also here: a menu that was never shown has had no Awake, so it gets no OnDestroy either.
InGameMenu::~InGameMenu() { Unsubscribe(); }

void InGameMenu::OnInit(IMenuManager& menuManager) {
  Menu::OnInit(menuManager);
  gameData = SceneRoot::gameData();
  MiniBus::SubscribeToEvent(GameEvent::UPDATE_PROGRESS,
                            MiniBus::Handler::Bind<&InGameMenu::OnProgress>(this));
  MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED,
                            MiniBus::Handler::Bind<&InGameMenu::OnStateChanged>(this));
  subscribed_ = true;
  GH_ASSERT(pauseButton != nullptr, "InGameMenu: the scene sets no pauseButton");
  pauseButton->onClick().AddListener(
      engine::ClickEvent::Handler::Bind<&InGameMenu::OnPauseButtonClick>(this));
  // Hides the button's own object, so it stays hidden when the base OnBeforeAppear activates the
  // menu's object.
  pauseButton->gameObject()->SetActive(false);
}

void InGameMenu::OnBeforeAppear() {
  Menu::OnBeforeAppear();
  GH_ASSERT(progressBar != nullptr, "InGameMenu: the scene sets no progressBar");
  GH_ASSERT(currentLevel != nullptr, "InGameMenu: the scene sets no currentLevel");
  GH_ASSERT(nextLevel != nullptr, "InGameMenu: the scene sets no nextLevel");
  GH_ASSERT(rankText != nullptr, "InGameMenu: the scene sets no rankText");
  progressBar->SetFillAmount(0);
  // Without a record the level texts keep what they last showed, but the rest of the reset still
  // runs.
  if (gameData == nullptr || gameData->playerData == nullptr) {
    engine::Log::Warning("InGameMenu: no player record to show");
  } else {
    const int level = gameData->playerData->level();
    currentLevel->SetText(std::to_string(level));
    nextLevel->SetText(std::to_string(level + 1) + " ");
  }
  rankText->gameObject()->SetActive(false);
  progressBar->SetFillAmount(0);
  // Update only ever lowers the alpha, so without this the HUD would come up invisible after a
  // level that ended in a fade.
  if (content != nullptr) content->SetAlpha(1);
}

void InGameMenu::Update() {
  if (content == nullptr || gameData == nullptr) return;
  const SessionData* session = gameData->sessionData.get();
  if (session == nullptr || !session->isFinalJump || content->alpha() <= 0) return;
  // A frame of 0.03 s takes off 0.1, so a full fade needs about ten such frames. The last step may
  // ask for slightly less than 0; the `<= 0` test above ends the fade either way.
  content->SetAlpha(content->alpha() - engine::Time::deltaTime() / kFinishFadeSeconds);
}

void InGameMenu::OnDestroy() { Unsubscribe(); }

void InGameMenu::Unsubscribe() {
  if (!subscribed_) return;  // quiet: already unsubscribed
  subscribed_ = false;
  MiniBus::UnsubscribeFromEvent(GameEvent::UPDATE_PROGRESS,
                                MiniBus::Handler::Bind<&InGameMenu::OnProgress>(this));
  MiniBus::UnsubscribeFromEvent(GameEvent::STATE_CHANGED,
                                MiniBus::Handler::Bind<&InGameMenu::OnStateChanged>(this));
}

void InGameMenu::OnProgress(const EventPayload& payload) {
  const float progress = payload.Get<float>("progress");
  const GameElementType type = payload.Get<GameElementType>("type");
  // Every type other than PLAYER falls through to the enemy marker and leaves the bar alone.
  engine::RectTransform* marker = enemyMarker;
  if (type == GameElementType::PLAYER) {
    GH_ASSERT(progressBar != nullptr, "InGameMenu: the scene sets no progressBar");
    progressBar->SetFillAmount(progress);
    marker = playerMarker;
  }
  GH_ASSERT(marker != nullptr, "InGameMenu: the scene sets no playerMarker or enemyMarker");
  GH_ASSERT(markerContainer != nullptr, "InGameMenu: the scene sets no markerContainer");

  const float width = markerContainer->rect().width();
  engine::Transform& transform = marker->transform();
  const engine::Vec3 local = transform.localPosition();
  // Progress is measured from the strip's left end, the position from its middle. With a width of
  // 400, progress 0 gives -200, 0.25 gives -100 and 1 gives 200.
  transform.SetLocalPosition({progress * width - 0.5f * width, local.y, local.z});
}

void InGameMenu::OnStateChanged(const EventPayload& payload) {
  // The HUD has nothing to do on a state change; reading the key keeps a malformed
  // publication from going unnoticed.
  (void)payload.Get<SessionState>("state");
}

void InGameMenu::OnPauseButtonClick() {
  MiniBus::PublishGameEvent(GameEvent::RESUME_BUTTON_CLICK, EventPayload{{"pause", true}});
}

}  // namespace game
