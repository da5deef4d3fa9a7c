/*
 * Builds the settings popup under the canvas and hands the parts that matter later to the
 * SettingsMenu component through its pointers. The card holds two groups of the same extent, one
 * with the switches and one with the question about a reset, and just the first is active when the
 * builder returns. Buttons get their place, colours and first text here, but no action.
 */
#include "content/ui/MenuLayouts.h"
#include "content/ui/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/SettingsMenu.h"

namespace content::ui {

namespace {

// Sizes both the card and the hole in the veil, so their edges keep meeting when it changes. The
// buttons' offsets are measured from the card's middle and do not follow it.
constexpr engine::Vec2 kCardSize{820, 1120};
constexpr float kCardRadius = 56;
constexpr engine::Vec2 kButtonSize{700, 160};
constexpr float kLabelSize = 72;
constexpr engine::Color kPaleLip{0.85f, 0.78f, 0.82f, 1};

}  // namespace

// A popup card over a veil, as the pause menu's: "SETTINGS", the vibration and sound switches,
// "RESET PROGRESS" and "BACK". Reset asks first, in the same card: the question and its two
// answers take the place of the buttons. The veil catches every touch, so that a tap beside
// the card does not start the level below.
game::SettingsMenu* BuildSettingsMenu(engine::GameObject& canvas) {
  auto* menu = MenuShell<game::SettingsMenu>(canvas, "SettingsMenu");
  menu->isPopup = true;
  engine::GameObject& root = *menu->gameObject();

  engine::Image* veil = Paint(*Fill(root, "Veil"), {0.10f, 0.02f, 0.10f, 0.55f});
  veil->SetHole({.center = {0, 0}, .size = kCardSize, .cornerRadius = kCardRadius});
  veil->SetRaycastTarget(true);
  engine::GameObject* card = Box(root, "Card", {0.5f, 0.5f}, {0, 0}, kCardSize);
  // The card is a raycast target too, so a touch between its buttons stops at the card and does
  // not depend on the veil, which is cut open here.
  Round(*Paint(*card, Colors::kCream), kCardRadius)->SetRaycastTarget(true);
  CastShadow(*card, {0, -16}, Colors::kShade);
  Title(*card, "Title", {0.5f, 1}, {0, -130}, {780, 150}, "SETTINGS", 110, Colors::kDeepPink);

  engine::GameObject* switches = Fill(*card, "Switches");
  menu->switches = switches;
  menu->vibrationButton =
      RaisedButton(*switches, "VibrationButton", {0.5f, 0.5f}, {0, 250}, kButtonSize, Colors::kPink,
                   Colors::kDeepPink, game::SettingsMenu::kVibrationOn, kLabelSize, Colors::kWhite);
  menu->vibrationLabel = LabelOf(*menu->vibrationButton);
  menu->soundButton =
      RaisedButton(*switches, "SoundButton", {0.5f, 0.5f}, {0, 50}, kButtonSize, Colors::kPink,
                   Colors::kDeepPink, game::SettingsMenu::kSoundOn, kLabelSize, Colors::kWhite);
  menu->soundLabel = LabelOf(*menu->soundButton);
  menu->resetButton =
      RaisedButton(*switches, "ResetButton", {0.5f, 0.5f}, {0, -150}, kButtonSize, Colors::kWhite,
                   kPaleLip, "RESET PROGRESS", kLabelSize, Colors::kDeepPink);
  menu->closeButton =
      RaisedButton(*switches, "CloseButton", {0.5f, 0.5f}, {0, -380}, {480, 160}, Colors::kPlum,
                   {0.18f, 0.04f, 0.16f, 1}, "BACK", 80, Colors::kWhite);

  // The two answers reuse the places of the reset and back buttons, 150 and 380 below the middle,
  // so both groups must not be active together.
  engine::GameObject* confirmation = Fill(*card, "Confirmation");
  menu->confirmation = confirmation;
  Write(*Box(*confirmation, "Question", {0.5f, 0.5f}, {0, 250}, {720, 200}),
        "Start over at level 1?", 80, Colors::kPlum);
  Write(*Box(*confirmation, "Warning", {0.5f, 0.5f}, {0, 90}, {720, 160}),
        "Your level and coins will be gone.", kSmallestFontSize, Colors::kDeepPink);
  menu->confirmResetButton =
      RaisedButton(*confirmation, "ConfirmResetButton", {0.5f, 0.5f}, {0, -150}, kButtonSize,
                   Colors::kDeepPink, Colors::kPlum, "START OVER", kLabelSize, Colors::kWhite);
  menu->cancelResetButton =
      RaisedButton(*confirmation, "CancelResetButton", {0.5f, 0.5f}, {0, -380}, {480, 160},
                   Colors::kWhite, kPaleLip, "CANCEL", 80, Colors::kDeepPink);
  // MenuShell hides just the menu's root; without this the question would show over the switches
  // once the menu opens.
  confirmation->SetActive(false);
  return menu;
}

}  // namespace content::ui
