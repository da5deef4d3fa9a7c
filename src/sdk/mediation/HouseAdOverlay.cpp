#include "sdk/mediation/HouseAdOverlay.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"

namespace sdk {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kBackdrop{0.10f, 0.04f, 0.16f, 0.97f};
constexpr Color kCard{0.99f, 0.86f, 0.91f, 1};
constexpr Color kPolish{0.86f, 0.07f, 0.33f, 1};
constexpr Color kCapColor{0.16f, 0.12f, 0.18f, 1};
constexpr Color kInk{0.24f, 0.05f, 0.20f, 1};
constexpr Color kButtonFace{0.98f, 0.33f, 0.55f, 1};

using engine::ui::Box;
using engine::ui::Fill;
using engine::ui::Paint;
using engine::ui::Write;

// A polish bottle drawn with rectangles: the glass, the polish in it, the neck and the cap.
void DrawBottle(GameObject& card) {
  const Vec2 centre{0.5f, 0.5f};
  Paint(*Box(card, "Glass", centre, {0, -130}, {380, 400}), {1, 1, 1, 0.85f});
  Paint(*Box(card, "Polish", centre, {0, -150}, {340, 340}), kPolish);
  Paint(*Box(card, "Shine", centre, {-110, -110}, {40, 220}), {1, 1, 1, 0.45f});
  Paint(*Box(card, "Neck", centre, {0, 100}, {130, 60}), {1, 1, 1, 0.85f});
  Paint(*Box(card, "Cap", centre, {0, 240}, {160, 220}), kCapColor);
}

}  // namespace

HouseAdOverlay* HouseAdOverlay::Open(Kind kind, std::function<void()> onClose) {
  // Built detached and brought to life in one go, so the canvas, the button and its listener
  // are all in place before the event system sees any of it.
  // Expand: the close button is on screen in any window.
  std::unique_ptr<GameObject> root =
      engine::ui::MakeCanvas("HouseAdOverlay", kSortingOrder, engine::Canvas::ScaleMode::Expand);
  auto* overlay = root->AddComponent<HouseAdOverlay>();
  overlay->kind_ = kind;

  // The backdrop is the one graphic that catches pointers: nothing under the advert reacts.
  GameObject* backdrop = Fill(*root, "Backdrop");
  backdrop->AddComponent<engine::Image>()->SetColor(kBackdrop);

  GameObject* card = Box(*backdrop, "Card", {0.5f, 0.5f}, {0, -20}, {920, 1500});
  Paint(*card, kCard);
  Write(*Box(*card, "Tag", {0, 1}, {70, -40}, {120, 50}), "AD", 34, kInk);
  Write(*Box(*card, "Title", {0.5f, 1}, {0, -150}, {860, 140}), "GLOSS HOP", 120, kPolish);
  Write(*Box(*card, "Tagline", {0.5f, 1}, {0, -270}, {860, 70}),
        kind == Kind::RewardedVideo ? "Watch to the end for your reward"
                                    : "Hop the fingers. Paint every nail.",
        46, kInk);
  DrawBottle(*card);
  GameObject* play = Box(*card, "PlayNow", {0.5f, 0}, {0, 170}, {560, 150});
  Paint(*play, kButtonFace);
  Write(*Box(*play, "Label", {0.5f, 0.5f}, {0, 0}, {560, 150}), "PLAY FREE", 64, Color::White());

  overlay->countdown_ =
      Write(*Box(*backdrop, "Countdown", {1, 1}, {-190, -90}, {340, 80}), "", 40, Color::White());

  GameObject* close = Box(*backdrop, "CloseButton", {1, 1}, {-90, -90}, {120, 120});
  close->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.9f});
  Write(*Box(*close, "X", {0.5f, 0.5f}, {0, 0}, {120, 120}), "X", 64, kInk);
  overlay->closeButton_ = close->AddComponent<engine::Button>();
  overlay->closeButton_->onClick().AddListener(std::move(onClose));
  close->SetActive(false);

  engine::Scene* scene = engine::Scene::Current();
  GameObject* live = scene->Adopt(std::move(root));
  scene->DontDestroyOnLoad(live);
  return overlay;
}

void HouseAdOverlay::SetSecondsLeft(int seconds, bool closesItself) {
  GH_ASSERT(countdown_ != nullptr, "HouseAdOverlay: Open made no countdown text");
  if (seconds < 0) {
    countdown_->SetText("");
    return;
  }
  countdown_->SetText((closesItself ? "Closes in " : "Close in ") + std::to_string(seconds));
}

void HouseAdOverlay::ShowCloseButton() {
  if (closeShown_) return;
  closeShown_ = true;
  GH_ASSERT(countdown_ != nullptr, "HouseAdOverlay: Open made no countdown text");
  countdown_->SetText("");
  closeButton_->gameObject()->SetActive(true);
}

}  // namespace sdk
