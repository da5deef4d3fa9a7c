#include "content/ui/MenuLayouts.h"
#include "content/ui/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/EndGameMenu.h"

namespace content::ui {

// A soft shade over the whole screen, and in the lower third a card with the result ("You
// Win!" / "You Lost!"), after a fall how far the brush got, and the coin counter under it, the
// continue button below. The upper
// two thirds stay clear, for the stars landing on the finish boards behind the menu.
game::EndGameMenu* BuildEndGameMenu(engine::GameObject& canvas) {
  auto* menu = MenuShell<game::EndGameMenu>(canvas, "EndGameMenu");
  engine::GameObject& root = *menu->gameObject();

  // A soft shade over everything, so that the card and the button stand off any sky.
  Paint(*Fill(root, "Shade"), {0.10f, 0.02f, 0.10f, 0.18f});
  engine::GameObject* card = Box(root, "Card", {0.5f, 0}, {0, 620}, {860, 440});
  Round(*Paint(*card, Colors::kCream), 48);
  CastShadow(*card, {10, -16}, Colors::kShade);
  Pill(*card, "Band", {0.5f, 1}, {0, -24}, {700, 16}, Colors::kPink);

  // Nothing but the title in its place: it stays hidden until the reward is counted.
  menu->gameOverText = Write(*Box(*card, "GameOverText", {0.5f, 1}, {0, -95}, {820, 150}),
                             "You Win!", 120, Colors::kDeepPink);
  menu->progressText = Write(*Box(*card, "ProgressText", {0.5f, 1}, {0, -200}, {800, 80}),
                             "0 / 0 nails", kSmallestFontSize, Colors::kPlum);
  menu->progressText->gameObject()->SetActive(false);

  engine::GameObject* stars = Box(*card, "StarContainer", {0.5f, 0}, {0, 115}, {600, 200});
  menu->starContainer = &stars->transform();
  Coin(*stars, "Coin", {0, 0.5f}, {90, 0}, 150);
  menu->startCount =
      Write(*Box(*stars, "StartCount", {0.5f, 0.5f}, {70, 0}, {380, 180}), "0", 130, Colors::kPlum);

  menu->continueButton =
      RaisedButton(root, "ContinueButton", {0.5f, 0}, {0, 230}, {640, 190}, Colors::kPink,
                   Colors::kDeepPink, "CONTINUE", 92, Colors::kWhite);
  menu->continueLabel = LabelOf(*menu->continueButton);
  return menu;
}

}  // namespace content::ui
