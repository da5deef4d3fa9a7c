#include "content/ui/MenuLayouts.h"
#include "content/ui/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/EndGameMenu.h"

namespace content::ui {

// A card in the middle of the screen with the result ("You Win!" / "You Lost!") and the coin
// counter, over a light veil; the continue button below it.
game::EndGameMenu* BuildEndGameMenu(engine::GameObject& canvas) {
  auto* menu = MenuShell<game::EndGameMenu>(canvas, "EndGameMenu");
  engine::GameObject& root = *menu->gameObject();

  Paint(*Fill(root, "Veil"), {0.10f, 0.02f, 0.10f, 0.40f});
  Paint(*Box(root, "CardShadow", {0.5f, 0.5f}, {0, 144}, {860, 760}), Colors::kShade);
  engine::GameObject* card = Box(root, "Card", {0.5f, 0.5f}, {0, 160}, {860, 760});
  Paint(*card, Colors::kCream);
  Paint(*Box(*card, "Ribbon", {0.5f, 1}, {0, -150}, {860, 200}), Colors::kPink);

  menu->gameOverText = Write(*Box(*card, "GameOverText", {0.5f, 1}, {0, -150}, {820, 180}),
                             "You Win!", 120, Colors::kWhite);

  engine::GameObject* stars = Box(*card, "StarContainer", {0.5f, 0.5f}, {0, -90}, {600, 200});
  menu->starContainer = &stars->transform();
  Coin(*stars, "Coin", {0, 0.5f}, {90, 0}, 150);
  menu->startCount =
      Write(*Box(*stars, "StartCount", {0.5f, 0.5f}, {70, 0}, {380, 180}), "0", 130, Colors::kPlum);

  menu->continueButton =
      RaisedButton(root, "ContinueButton", {0.5f, 0}, {0, 420}, {640, 190}, Colors::kPink,
                   Colors::kDeepPink, "CONTINUE", 92, Colors::kWhite);
  return menu;
}

}  // namespace content::ui
