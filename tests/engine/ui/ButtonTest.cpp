/*
 * Checks when a button accepts a press and which graphic it works on. Both tests build a small UI
 * scene, change the state of the button or the objects around it, and read the result back through
 * the button's own methods.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"

namespace {

using engine::Button;

TEST(ButtonTest, PressRunsTheListenersOnlyWhenAUserCouldClick) {
  uitest::UiScene ui;
  engine::CanvasGroup* menu = ui.Menu("menu");
  Button* button = ui.MakeButton("start", menu->gameObject(), {0, 0}, {300, 120});
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });

  struct Case {
    const char* name;
    bool buttonInteractable, groupInteractable, enabled, active;
    // The expected answer for the press, the interactable state and the tint alike, as all three
    // must agree.
    bool clicks;
  };
  const Case cases[] = {
      {"interactable", true, true, true, true, true},
      {"button not interactable", false, true, true, true, false},
      {"menu fading in", true, false, true, true, false},
      {"component disabled", true, true, false, true, false},
      {"menu hidden", true, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // State carries over between cases, so each one sets all four switches, including those the
    // case before turned off.
    button->SetInteractable(c.buttonInteractable);
    menu->SetInteractable(c.groupInteractable);
    button->SetEnabled(c.enabled);
    menu->gameObject()->SetActive(c.active);
    // The listener stays attached and its counter keeps growing, so only the difference shows what
    // this press did.
    const int before = clicks;
    EXPECT_EQ(button->IsInteractable(), c.clicks);
    EXPECT_EQ(button->Press(), c.clicks);
    EXPECT_EQ(clicks - before, c.clicks ? 1 : 0);
    EXPECT_EQ(button->CurrentTint(), c.clicks ? button->normalColor : button->disabledColor);
  }
}

TEST(ButtonTest, TargetGraphicDefaultsToItsImageAndForgetsAGraphicThatIsGone) {
  uitest::UiScene ui;
  Button* button = ui.MakeButton("play", nullptr, {0, 0}, {300, 120});
  auto* face = button->gameObject()->GetComponent<engine::Image>();
  EXPECT_EQ(button->targetGraphic(), face);

  auto* icon = ui.Rect("icon", button->gameObject(), {0, 0}, {50, 50})
                   ->gameObject()
                   ->AddComponent<engine::Image>();
  button->SetTargetGraphic(icon);
  EXPECT_EQ(button->targetGraphic(), icon);

  // Leaves the button with a target that no longer exists; it must fall back to the image on its
  // own object.
  ui.engine.scene().Destroy(icon->gameObject());
  ui.engine.Frame(1 / 60.f);  // freed at the end of the frame
  EXPECT_EQ(button->targetGraphic(), face);
}

}  // namespace
