#include "content/ui/MenuLayouts.h"
#include "content/ui/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/MainMenu.h"

namespace content::ui {

// Top to bottom: the settings gear in the top-left corner and the coin purse in the top-right
// one, the game's title, the level about to
// be played, the big start button and a hint at how to play.
game::MainMenu* BuildMainMenu(engine::GameObject& canvas) {
  auto* menu = MenuShell<game::MainMenu>(canvas, "MainMenu");
  engine::GameObject& root = *menu->gameObject();

  engine::GameObject* purse = Pill(root, "Purse", {1, 1}, {-240, -110}, {320, 100}, Colors::kPlum);
  Coin(*purse, "Coin", {0, 0.5f}, {10, 0}, 84);
  menu->currencyText = Write(*Box(*purse, "CurrencyText", {1, 0.5f}, {-120, 0}, {220, 90}), "0",
                             kSmallestFontSize, Colors::kWhite, engine::TextAlignment::MiddleRight);

  menu->settingsButton = GearButton(root, "SettingsButton", {0, 1}, {130, -110}, 130, Colors::kPlum,
                                    {0.18f, 0.04f, 0.16f, 1}, Colors::kWhite);

  // Above the brush, which the start camera holds in the middle of the screen.
  Title(root, "Title", {0.5f, 0.5f}, {0, 650}, {1000, 200}, "GLOSS HOP", 170, Colors::kWhite,
        Colors::kTitleShadow);
  Write(*Box(root, "Tagline", {0.5f, 0.5f}, {0, 515}, {1000, 90}), "paint every nail",
        kSmallestFontSize, Colors::kPlum);

  engine::GameObject* levelPlate =
      Pill(root, "LevelPlate", {0.5f, 0}, {0, 700}, {420, 130}, Colors::kPlum);
  menu->levelText = Write(*Fill(*levelPlate, "LevelText"), "Level 1", 84, Colors::kWhite);

  menu->startButton = RaisedButton(root, "StartButton", {0.5f, 0}, {0, 430}, {680, 210},
                                   Colors::kPink, Colors::kDeepPink, "START", 110, Colors::kWhite);
  Write(*Box(root, "Hint", {0.5f, 0}, {0, 250}, {1060, 90}), "slide to steer onto each nail",
        kSmallestFontSize, Colors::kPlum);
  return menu;
}

}  // namespace content::ui
