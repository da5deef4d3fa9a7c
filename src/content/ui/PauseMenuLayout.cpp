#include "content/ui/MenuLayouts.h"
#include "content/ui/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menus/PauseMenu.h"

namespace content::ui {

// A popup card over a veil: "PAUSED", then resume, home and the settings.
game::PauseMenu* BuildPauseMenu(engine::GameObject& canvas) {
  auto* menu = MenuShell<game::PauseMenu>(canvas, "PauseMenu");
  menu->isPopup = true;
  engine::GameObject& root = *menu->gameObject();

  // The veil and the card's shadow leave the card's place open: the card fades in clean.
  // Lower than the middle: the play area's middle third stays clear of buttons.
  constexpr engine::Vec2 kCardSize{720, 1020};
  constexpr engine::Vec2 kCardAt{0, -100};
  constexpr float kCardRadius = 56;
  Paint(*Fill(root, "Veil"), {0.10f, 0.02f, 0.10f, 0.55f})
      ->SetHole({.center = kCardAt, .size = kCardSize, .cornerRadius = kCardRadius});
  engine::GameObject* card = Box(root, "Card", {0.5f, 0.5f}, kCardAt, kCardSize);
  Round(*Paint(*card, Colors::kCream), kCardRadius);
  CastShadow(*card, {0, -16}, Colors::kShade);
  Title(*card, "Title", {0.5f, 1}, {0, -130}, {680, 150}, "PAUSED", 120, Colors::kDeepPink);

  menu->resumeButton = RaisedButton(*card, "ResumeButton", {0.5f, 0.5f}, {0, 120}, {540, 170},
                                    Colors::kPink, Colors::kDeepPink, "RESUME", 84, Colors::kWhite);
  menu->homeButton =
      RaisedButton(*card, "HomeButton", {0.5f, 0.5f}, {0, -90}, {540, 170}, Colors::kWhite,
                   {0.85f, 0.78f, 0.82f, 1}, "HOME", 84, Colors::kDeepPink);
  menu->settingsButton =
      RaisedButton(*card, "SettingsButton", {0.5f, 0.5f}, {0, -300}, {540, 170}, Colors::kWhite,
                   {0.85f, 0.78f, 0.82f, 1}, "SETTINGS", 84, Colors::kDeepPink);
  return menu;
}

}  // namespace content::ui
