#include "game/menus/EndGameMenu.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Assert.h"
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

void SetShown(engine::Component* part, [[maybe_unused]] const char* what, bool shown) {
  GH_ASSERT(part != nullptr, what);
  part->gameObject()->SetActive(shown);
}

constexpr const char* kNoContinue = "EndGameMenu: the scene sets no continueButton";
constexpr const char* kNoTitle = "EndGameMenu: the scene sets no gameOverText";

}  // namespace

// Also here: a menu that was never shown has had no Awake, so it gets no OnDestroy either.
EndGameMenu::~EndGameMenu() { Unsubscribe(); }

void EndGameMenu::OnInit(IMenuManager& menuManager) {
  Menu::OnInit(menuManager);
  gameData = SceneRoot::gameData();
  GH_ASSERT(continueButton != nullptr, kNoContinue);
  continueButton->onClick().AddListener(
      engine::ClickEvent::Handler::Bind<&EndGameMenu::OnContinue>(this));
  GH_ASSERT(startCount != nullptr, "EndGameMenu: the scene sets no startCount");
  if (gameData != nullptr && gameData->playerData != nullptr) {
    startCount->SetText(std::to_string(gameData->playerData->softCurrency()));
  }
  MiniBus::SubscribeToEvent(GameEvent::UPDATE_SOFTCURRENCY,
                            MiniBus::Handler::Bind<&EndGameMenu::OnStarCountUpdate>(this));
  subscribed_ = true;
  SetShown(continueButton, kNoContinue, false);
  SetShown(gameOverText, kNoTitle, false);
}

void EndGameMenu::OnBeforeAppear() {
  Menu::OnBeforeAppear();
  // Continue is hidden again at every level, not only at start: it must wait for this level's
  // count-up, which is what pays the stars' reward into the shown total. The title stays: from
  // the second end of a level on it reads "You Win!" or "You Lost!" as soon as the menu is up.
  SetShown(continueButton, kNoContinue, false);
  const SessionData* session = gameData != nullptr ? gameData->sessionData.get() : nullptr;
  const bool won = session != nullptr && session->isLevelCompleted;
  GH_ASSERT(gameOverText != nullptr, kNoTitle);
  gameOverText->SetText(won ? "You Win!" : "You Lost!");
  // Losing sends the player back to the same level: the button says so, and the card says how
  // far this try went.
  if (continueLabel != nullptr) continueLabel->SetText(won ? "CONTINUE" : "TRY AGAIN");
  if (progressText != nullptr) {
    const bool shown = !won && session != nullptr && !session->paintboards.empty();
    progressText->gameObject()->SetActive(shown);
    if (shown) progressText->SetText(ProgressLine(*session));
  }
}

int EndGameMenu::NailsReached(const SessionData& session) {
  const auto& boards = session.paintboards;
  const auto it = std::find(boards.begin(), boards.end(), session.lastboard);
  return it == boards.end() ? 0 : static_cast<int>(it - boards.begin()) + 1;
}

std::string EndGameMenu::ProgressLine(const SessionData& session) {
  return std::to_string(NailsReached(session)) + " / " +
         std::to_string(session.paintboards.size()) + " nails";
}

void EndGameMenu::OnDestroy() { Unsubscribe(); }

void EndGameMenu::Unsubscribe() {
  if (!subscribed_) return;  // quiet: already unsubscribed
  subscribed_ = false;
  MiniBus::UnsubscribeFromEvent(GameEvent::UPDATE_SOFTCURRENCY,
                                MiniBus::Handler::Bind<&EndGameMenu::OnStarCountUpdate>(this));
}

void EndGameMenu::OnStarCountUpdate(const EventPayload& payload) {
  const int total = payload.Get<int>("softCurrency");
  GH_ASSERT(startCount != nullptr, "EndGameMenu: the scene sets no startCount");
  const int from = ParseCount(startCount->text());
  SetShown(gameOverText, kNoTitle, true);
  const float seconds = total == from ? 0.0f : kCountUpSeconds;

  engine::Text* counter = startCount;
  GH_ASSERT(starContainer != nullptr, "EndGameMenu: the scene sets no starContainer");
  engine::GameObject* owner = starContainer->gameObject();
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
                   ->OnComplete([button] { SetShown(button, kNoContinue, true); }));
}

void EndGameMenu::OnContinue() {
  ZelBusinessManager::ShowAdOrSkip(ZelAdUnitType::INTERSTITIAL, [](bool /*shown*/) {
    // Read when the advert is over: the session may have ended meanwhile.
    GameData* data = SceneRoot::gameData();
    if (data == nullptr || data->sessionData == nullptr) return;  // quiet: level already over

    if (data->sessionData->state() != SessionState::END) {
      data->sessionData->SetState(SessionState::END);
    }
  });
}

}  // namespace game
