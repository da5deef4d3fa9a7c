#include "content/ui/MenuLayouts.h"
#include "content/ui/UiKit.h"
#include "engine/ui/Button.h"
#include "game/menus/PauseMenu.h"

namespace content::ui {

// A popup card over a veil: "PAUSED", then resume and home.
game::PauseMenu* BuildPauseMenu(engine::GameObject& canvas) {
  auto* menu = MenuShell<game::PauseMenu>(canvas, "PauseMenu");
  menu->isPopup = true;
  engine::GameObject& root = *menu->gameObject();

  Paint(*Fill(root, "Veil"), {0.10f, 0.02f, 0.10f, 0.55f});
  Paint(*Box(root, "CardShadow", {0.5f, 0.5f}, {0, -16}, {720, 820}), Colors::kShade);
  engine::GameObject* card = Box(root, "Card", {0.5f, 0.5f}, {0, 0}, {720, 820});
  Paint(*card, Colors::kCream);
  Title(*card, "Title", {0.5f, 1}, {0, -130}, {680, 150}, "PAUSED", 120, Colors::kDeepPink);

  menu->resumeButton = RaisedButton(*card, "ResumeButton", {0.5f, 0.5f}, {0, 20}, {540, 170},
                                    Colors::kPink, Colors::kDeepPink, "RESUME", 84, Colors::kWhite);
  menu->homeButton =
      RaisedButton(*card, "HomeButton", {0.5f, 0.5f}, {0, -220}, {540, 170}, Colors::kWhite,
                   {0.85f, 0.78f, 0.82f, 1}, "HOME", 84, Colors::kDeepPink);
  return menu;
}

}  // namespace content::ui
