#include "content/ui/MenuLayouts.h"
#include "content/ui/UiKit.h"
#include "engine/ui/Text.h"
#include "game/menus/MainMenu.h"

namespace content::ui {

// Top to bottom: the coin purse in the top-right corner, the game's title, the level about to
// be played, the big start button and a hint at how to play.
game::MainMenu* BuildMainMenu(engine::GameObject& canvas) {
  auto* menu = MenuShell<game::MainMenu>(canvas, "MainMenu");
  engine::GameObject& root = *menu->gameObject();

  engine::GameObject* purse = Pill(root, "Purse", {1, 1}, {-240, -110}, {320, 100}, Colors::kPlum);
  Coin(*purse, "Coin", {0, 0.5f}, {10, 0}, 84);
  menu->currencyText = Write(*Box(*purse, "CurrencyText", {1, 0.5f}, {-120, 0}, {220, 90}), "0", 60,
                             Colors::kWhite, engine::TextAlignment::MiddleRight);

  // Above the brush, which the start camera holds in the middle of the screen.
  Title(root, "Title", {0.5f, 0.5f}, {0, 650}, {1000, 200}, "GLOSS HOP", 170, Colors::kWhite,
        Colors::kTitleShadow);
  Write(*Box(root, "Tagline", {0.5f, 0.5f}, {0, 520}, {1000, 80}), "paint every nail", 58,
        Colors::kPlum);

  engine::GameObject* levelPlate =
      Pill(root, "LevelPlate", {0.5f, 0}, {0, 700}, {420, 130}, Colors::kPlum);
  menu->levelText = Write(*Fill(*levelPlate, "LevelText"), "Level 1", 84, Colors::kWhite);

  menu->startButton = RaisedButton(root, "StartButton", {0.5f, 0}, {0, 430}, {680, 210},
                                   Colors::kPink, Colors::kDeepPink, "START", 110, Colors::kWhite);
  Write(*Box(root, "Hint", {0.5f, 0}, {0, 250}, {900, 70}), "slide to steer onto each nail", 54,
        Colors::kPlum);
  return menu;
}

}  // namespace content::ui
