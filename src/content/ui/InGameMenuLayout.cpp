#include "content/ui/MenuLayouts.h"
#include "content/ui/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/InGameMenu.h"

namespace content::ui {

namespace {

constexpr float kBarWidth = 620;
constexpr float kBarHeight = 40;
constexpr float kCircle = 140;

}  // namespace

// A progress bar across the top of the screen with the current level in a circle at its left
// end and the next level at its right end; the player's marker rides on the bar. The rank
// text and the pause button are there but stay hidden. Everything sits in one group, which the
// HUD fades out as the brush jumps into the bottle.
game::InGameMenu* BuildInGameMenu(engine::GameObject& canvas) {
  auto* menu = MenuShell<game::InGameMenu>(canvas, "InGameMenu");
  engine::GameObject& root = *Fill(*menu->gameObject(), "Content");
  menu->content = root.AddComponent<engine::CanvasGroup>();

  engine::GameObject* bar = Box(root, "ProgressBar", {0.5f, 1}, {0, -210}, {kBarWidth, kBarHeight});
  Pill(*bar, "Track", {0.5f, 0.5f}, {0, 0}, {kBarWidth + 16, kBarHeight + 16}, Colors::kShade);
  Round(*Paint(*Fill(*bar, "Empty"), {1, 1, 1, 0.55f}), kBarHeight / 2);
  engine::Image* fill = Round(*Paint(*Fill(*bar, "Fill"), Colors::kPink), kBarHeight / 2);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  fill->SetFillOrigin(engine::FillOrigin::Left);
  fill->SetFillAmount(0);
  menu->progressBar = fill;

  // The markers travel the strip's width: 0 at its left end, 1 at its right end.
  engine::GameObject* strip = Fill(*bar, "MarkerContainer");
  menu->markerContainer = strip->GetComponent<engine::RectTransform>();
  engine::GameObject* enemy =
      Disc(*strip, "EnemyMarker", {0.5f, 0.5f}, {-kBarWidth / 2, 0}, 56, {0.45f, 0.55f, 0.85f, 1});
  enemy->SetActive(false);  // no rival runs in this game
  menu->enemyMarker = enemy->GetComponent<engine::RectTransform>();
  engine::GameObject* player =
      Ring(*strip, "PlayerMarker", {0.5f, 0.5f}, {-kBarWidth / 2, 0}, 64, 38, Colors::kWhite);
  Disc(*player, "Dot", {0.5f, 0.5f}, {0, 0}, 38, Colors::kDeepPink);
  menu->playerMarker = player->GetComponent<engine::RectTransform>();

  const float end = kBarWidth / 2 + kCircle / 2 - 6;
  engine::GameObject* current = Ring(*bar, "CurrentLevelCircle", {0.5f, 0.5f}, {-end, 0}, kCircle,
                                     kCircle - 16, Colors::kDeepPink);
  Disc(*current, "Face", {0.5f, 0.5f}, {0, 0}, kCircle - 16, Colors::kPink);
  menu->currentLevel =
      Write(*Fill(*current, "CurrentLevel"), "1", kSmallestFontSize, Colors::kWhite);
  engine::GameObject* next = Ring(*bar, "NextLevelCircle", {0.5f, 0.5f}, {end, 0}, kCircle,
                                  kCircle - 16, Colors::kDeepPink);
  Disc(*next, "Face", {0.5f, 0.5f}, {0, 0}, kCircle - 16, Colors::kCream);
  menu->nextLevel = Write(*Fill(*next, "NextLevel"), "2 ", kSmallestFontSize, Colors::kDeepPink);

  menu->rankText = Write(*Box(root, "RankText", {0.5f, 1}, {0, -330}, {600, 90}), "",
                         kSmallestFontSize, Colors::kWhite);
  menu->pauseButton =
      RaisedButton(root, "PauseButton", {0, 1}, {110, -110}, {120, 120}, Colors::kPink,
                   Colors::kDeepPink, "II", kSmallestFontSize, Colors::kWhite);
  return menu;
}

}  // namespace content::ui
