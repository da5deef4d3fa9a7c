#include "game/menus/EndGameMenu.h"

#include <charconv>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/business/ZelBusinessManager.h"
#include "game/core/MiniBus.h"
#include "game/core/SceneRoot.h"
#include "game/model/GameData.h"

namespace game {

namespace {

// The number a counter shows; a text that is not a number counts as 0.
int ParseCount(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void SetShown(engine::Component* part, bool shown) {
  if (part != nullptr) part->gameObject()->SetActive(shown);
}

}  // namespace

// Also here: a menu that was never shown has had no Awake, so it gets no OnDestroy either.
EndGameMenu::~EndGameMenu() { Unsubscribe(); }

void EndGameMenu::OnInit(IMenuManager& menuManager) {
  Menu::OnInit(menuManager);
  gameData = SceneRoot::gameData();
  if (continueButton != nullptr) {
    continueButton->onClick().AddListener(
        engine::ClickEvent::Handler::Bind<&EndGameMenu::OnContinue>(this));
  }
  if (startCount != nullptr && gameData != nullptr && gameData->playerData != nullptr) {
    startCount->SetText(std::to_string(gameData->playerData->softCurrency()));
  }
  MiniBus::SubscribeToEvent(GameEvent::UPDATE_SOFTCURRENCY,
                            MiniBus::Handler::Bind<&EndGameMenu::OnStarCountUpdate>(this));
  subscribed_ = true;
  SetShown(continueButton, false);
  SetShown(gameOverText, false);
}

void EndGameMenu::OnBeforeAppear() {
  Menu::OnBeforeAppear();
  // Continue is hidden again at every level, not only at start: it must wait for this level's
  // count-up, which is what pays the stars' reward into the shown total. The title stays: from
  // the second end of a level on it reads "You Win!" or "You Lost!" as soon as the menu is up.
  SetShown(continueButton, false);
  const bool won = gameData != nullptr && gameData->sessionData != nullptr &&
                   gameData->sessionData->isLevelCompleted;
  if (gameOverText != nullptr) gameOverText->SetText(won ? "You Win!" : "You Lost!");
}

void EndGameMenu::OnDestroy() { Unsubscribe(); }

void EndGameMenu::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  MiniBus::UnsubscribeFromEvent(GameEvent::UPDATE_SOFTCURRENCY,
                                MiniBus::Handler::Bind<&EndGameMenu::OnStarCountUpdate>(this));
}

void EndGameMenu::OnStarCountUpdate(const EventPayload& payload) {
  const int total = payload.Get<int>("softCurrency");
  if (startCount == nullptr) return;
  const int from = ParseCount(startCount->text());
  SetShown(gameOverText, true);
  const float seconds = total == from ? 0.0f : kCountUpSeconds;

  engine::Text* counter = startCount;
  engine::GameObject* owner = starContainer != nullptr ? starContainer->gameObject() : nullptr;
  // The tween runs the share of the way done; the count is worked out in whole numbers, as a
  // float holds a large balance only roughly (2147483647 becomes 2147483648, past any int).
  const long long start = from;
  const long long span = static_cast<long long>(total) - from;
  engine::tween::Value(owner, 0.0f, 1.0f, seconds, [counter, start, span](float done) {
    const auto counted =
        static_cast<long long>(static_cast<double>(span) * static_cast<double>(done));
    counter->SetText(std::to_string(start + counted));
  })->SetEase(engine::Ease::Linear);

  // The pulse runs alongside the count; its end brings up the continue button.
  engine::Transform& counterTransform = counter->transform();
  const float step = seconds * 0.25f;
  const engine::Vec3 unit{1, 1, 1};
  engine::Button* button = continueButton;
  engine::tween::NewSequence(counter->gameObject())
      ->Append(engine::tween::Scale(counterTransform, unit * kPulseScale, step)
                   ->SetEase(engine::Ease::OutCirc))
      ->Append(engine::tween::Scale(counterTransform, unit, step)->SetEase(engine::Ease::InCirc))
      ->Append(engine::tween::Scale(counterTransform, unit * kPulseScale, step)
                   ->SetEase(engine::Ease::OutCirc))
      ->Append(engine::tween::Scale(counterTransform, unit, step)
                   ->SetEase(engine::Ease::InCirc)
                   ->OnComplete([button] { SetShown(button, true); }));
}

void EndGameMenu::OnContinue() {
  ZelBusinessManager::ShowAdOrSkip(ZelAdUnitType::INTERSTITIAL, [](bool /*shown*/) {
    // Read when the advert is over: the session may have ended meanwhile.
    GameData* data = SceneRoot::gameData();
    if (data == nullptr || data->sessionData == nullptr) return;
    if (data->sessionData->state() != SessionState::END) {
      data->sessionData->SetState(SessionState::END);
    }
  });
}

}  // namespace game
