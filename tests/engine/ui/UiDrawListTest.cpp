/*
 * Builds small interfaces, collects them into a list of draw items and checks what a renderer
 * would receive. The tests cover which graphics are listed and in what order, how group alpha and
 * button tint end up in the colours, and how corners, font sizes, shadows and rounded shapes are
 * converted to screen pixels. After each change the list is collected again into the same vector,
 * so a collection has to replace the earlier contents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/UiDrawList.h"

namespace {

using engine::UiDrawItem;
using engine::UiDrawList;
using engine::Vec2;

// Reads the names through the graphics the items point to, so those objects must still exist when
// it is called.
std::vector<std::string> Names(const std::vector<UiDrawItem>& items) {
  std::vector<std::string> names;
  for (const auto& item : items) names.push_back(item.graphic->gameObject()->name());
  return names;
}

TEST(UiDrawListTest, ListsVisibleGraphicsBackToFront) {
  uitest::UiScene ui;
  engine::CanvasGroup* hud = ui.Menu("hud");
  hud->gameObject()->AddComponent<engine::Image>();
  ui.MakeButton("pause", hud->gameObject(), {0, 0}, {100, 100});
  ui.Rect("level", hud->gameObject(), {0, 200}, {300, 80})
      ->gameObject()
      ->AddComponent<engine::Text>()
      ->SetText("Level 7");
  // Gets no text on purpose, to show that an empty text takes no place in the list.
  ui.Rect("rank", hud->gameObject(), {0, 300}, {300, 80})
      ->gameObject()
      ->AddComponent<engine::Text>();
  engine::CanvasGroup* pause = ui.Menu("pauseMenu");
  pause->gameObject()->AddComponent<engine::Image>();

  std::vector<UiDrawItem> items;
  UiDrawList::Collect(items);
  // The empty rank text draws nothing; the popup menu comes last, above the HUD.
  EXPECT_EQ(Names(items), (std::vector<std::string>{"hud", "pause", "level", "pauseMenu"}));

  // Switches off one whole object and one single component. The menu vanishes with its object,
  // while the pause button loses just its image.
  pause->gameObject()->SetActive(false);
  hud->transform().Find("pause")->gameObject()->GetComponent<engine::Image>()->SetEnabled(false);
  UiDrawList::Collect(items);
  EXPECT_EQ(Names(items), (std::vector<std::string>{"hud", "level"}));

  // The group's alpha applies to the image on its own object and to everything below it, so both
  // remaining items go.
  hud->SetAlpha(0);  // faded out
  UiDrawList::Collect(items);
  EXPECT_TRUE(items.empty());
}

TEST(UiDrawListTest, ColourCarriesGroupAlphaAndButtonTint) {
  uitest::UiScene ui;
  engine::CanvasGroup* menu = ui.Menu("menu");
  menu->SetAlpha(0.5f);
  auto* inner =
      ui.Stretch("inner", menu->gameObject())->gameObject()->AddComponent<engine::CanvasGroup>();
  inner->SetAlpha(0.5f);
  engine::Button* button = ui.MakeButton("go", inner->gameObject(), {0, 0}, {200, 200});
  button->gameObject()->GetComponent<engine::Image>()->SetColor({1, 0.5f, 0, 0.8f});

  std::vector<UiDrawItem> items;
  UiDrawList::Collect(items);
  // The groups have no graphics of their own, so the button's face is the only item. The assertion
  // stops the test before an element that is not there is read.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].color.r, 1);
  EXPECT_FLOAT_EQ(items[0].color.g, 0.5f);
  EXPECT_FLOAT_EQ(items[0].color.a, 0.8f * 0.25f);

  // The disabled colour is multiplied in per channel, on top of the image colour and the group
  // alphas.
  button->SetInteractable(false);
  UiDrawList::Collect(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].color.g, 0.5f * button->disabledColor.g);
  EXPECT_FLOAT_EQ(items[0].color.a, 0.8f * 0.25f * button->disabledColor.a);
}

TEST(UiDrawListTest, AButtonTintsItsTargetGraphicBelowItAndNothingElse) {
  uitest::UiScene ui;
  engine::Button* button = ui.MakeButton("play", nullptr, {0, 0}, {300, 120});
  auto* icon = ui.Rect("icon", button->gameObject(), {0, 0}, {50, 50})
                   ->gameObject()
                   ->AddComponent<engine::Image>();
  // Moves the tint from the button's own face to its child, which is drawn after the face.
  button->SetTargetGraphic(icon);
  // A later button's face, drawn after the icon: the first button's tint must not reach it.
  ui.MakeButton("next", nullptr, {0, 300}, {300, 120});
  button->SetInteractable(false);

  std::vector<UiDrawItem> items;
  UiDrawList::Collect(items);
  // A parent comes before its children, and siblings follow in the order they were created.
  ASSERT_EQ(Names(items), (std::vector<std::string>{"play", "icon", "next"}));
  EXPECT_EQ(items[0].color, engine::Color::White()) << "the face is no longer the target";
  // The icon is white, so multiplying by the tint gives the tint itself and the colours can be
  // compared exactly.
  EXPECT_EQ(items[1].color, button->disabledColor);
  EXPECT_EQ(items[2].color, engine::Color::White());
}

TEST(UiDrawListTest, FilledImagesAndTextsAreGivenInScreenPixels) {
  uitest::UiScene ui(540, 960);  // scale 0.5
  auto* bar =
      ui.Rect("bar", nullptr, {0, 0}, {400, 40})->gameObject()->AddComponent<engine::Image>();
  bar->SetFillMethod(engine::FillMethod::Horizontal);
  bar->SetFillAmount(0.25f);
  auto* label =
      ui.Rect("label", nullptr, {0, 200}, {400, 100})->gameObject()->AddComponent<engine::Text>();
  label->SetText("Perfect");
  label->SetFontSize(60);
  label->transform().SetLocalScale({2, 2, 1});  // a floating text that has grown

  std::vector<UiDrawItem> items;
  UiDrawList::Collect(items);
  ASSERT_EQ(items.size(), 2u);
  const UiDrawItem& fill = items[0];
  EXPECT_EQ(fill.kind, UiDrawItem::Kind::Image);
  // The bar spans canvas x 340..740, y 940..980; a quarter from the left, at half scale.
  EXPECT_EQ(fill.corners[0], Vec2(170, 470));
  // Corner 2 is the opposite, top-right one: the filled quarter is 100 of 400 units and ends at x
  // 440, y 980, or (220, 490) in pixels.
  EXPECT_EQ(fill.corners[2], Vec2(220, 490));
  // The texture is cut at the same quarter, so the visible part keeps its proportions and is not
  // squeezed into the strip.
  EXPECT_EQ(fill.uvMax, Vec2(0.25f, 1));

  const UiDrawItem& text = items[1];
  EXPECT_EQ(text.kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(text.text, "Perfect");
  // The object's scale of 2 and the canvas scale of 0.5 cancel out, which leaves 60 pixels. The
  // size handed on is already final.
  EXPECT_FLOAT_EQ(text.fontSizePixels, 60 * 2 * 0.5f);
  // Scaled about its centre (canvas 540, 1160): 800×200 units, 400×100 pixels.
  EXPECT_EQ(text.corners[0], Vec2(70, 530));
  EXPECT_EQ(text.corners[2], Vec2(470, 630));
  EXPECT_EQ(text.shadowColor.a, 0) << "no shadow unless one is set";

  // A shadow moves with the text's own scale and fades with the text and its group.
  label->SetShadow({0.3f, 0, 0.2f, 0.8f}, {4, -4});
  label->SetColor({1, 1, 1, 0.5f});
  auto* group = label->gameObject()->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.5f);
  UiDrawList::Collect(items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FLOAT_EQ(items[1].shadowColor.r, 0.3f);
  // The shadow's own alpha of 0.8 is multiplied by the text's 0.5 and the group's 0.5, giving 0.2.
  // Its red stays at 0.3, as fading touches the alpha alone.
  EXPECT_FLOAT_EQ(items[1].shadowColor.a, 0.8f * 0.5f * 0.5f);
  EXPECT_EQ(items[1].shadowOffset, Vec2(4, -4)) << "4 units x2 scale x0.5 canvas";

  label->SetShadow({0, 0, 0, 0}, {4, -4});
  UiDrawList::Collect(items);
  EXPECT_EQ(items[1].shadowColor.a, 0) << "a clear colour takes the shadow away";
}

// Rounded corners and holes are handed on in screen pixels along the image's own axes: on a
// half-size screen everything halves, a stretched object stretches its shape, and a radius
// larger than half the shorter side is cut down to it.
TEST(UiDrawListTest, RoundedShapesComeInScreenPixelsAlongTheImagesAxes) {
  // Inputs are in canvas units and expectations in pixels. On the half-size screen 400x100 becomes
  // 200x50, the radius goes from 20 to 10 and the hole from 100x40 to 50x20. The sideways stretch
  // doubles the width but leaves the radius at 30.
  struct Case {
    const char* name;
    int screenWidth;
    Vec2 objectScale;
    float radius;
    Vec2 size, hole, holeCenter;
    float holeRadius;
    Vec2 expectedSize;
    float expectedRadius;
    Vec2 expectedHole, expectedHoleCenter;
    float expectedHoleRadius;
  } const cases[] = {
      {"reference screen",
       1080,
       {1, 1},
       20,
       {400, 100},
       {0, 0},
       {0, 0},
       0,
       {400, 100},
       20,
       {0, 0},
       {0, 0},
       0},
      {"half-size screen",
       540,
       {1, 1},
       20,
       {400, 100},
       {100, 40},
       {50, 0},
       10,
       {200, 50},
       10,
       {50, 20},
       {25, 0},
       5},
      {"stretched sideways",
       1080,
       {2, 1},
       30,
       {400, 100},
       {0, 0},
       {0, 0},
       0,
       {800, 100},
       30,
       {0, 0},
       {0, 0},
       0},
      {"radius past half the height",
       1080,
       {1, 1},
       500,
       {400, 100},
       {60, 60},
       {0, 0},
       90,
       {400, 100},
       50,
       {60, 60},
       {0, 0},
       30},
  };
  for (const Case& c : cases) {
    // The height follows from a 9:16 screen, 1920 for 1080 and 960 for 540. Multiplying before
    // dividing keeps the integer result exact.
    uitest::UiScene ui(c.screenWidth, c.screenWidth * 16 / 9);
    engine::RectTransform* rect = ui.Rect("shape", nullptr, {0, 0}, c.size);
    rect->transform().SetLocalScale({c.objectScale.x, c.objectScale.y, 1});
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetCornerRadius(c.radius);
    // The hole has its own limit: in the last case its radius of 90 is cut to 30, half of its
    // 60-unit side, while the image's 500 is cut to 50.
    image->SetHole({.center = c.holeCenter, .size = c.hole, .cornerRadius = c.holeRadius});
    std::vector<UiDrawItem> items;
    UiDrawList::Collect(items);
    // Must stop the test on an empty list, because taking the front of an empty vector is
    // undefined.
    ASSERT_EQ(items.size(), 1u) << c.name;
    const UiDrawItem& item = items.front();
    EXPECT_NEAR(item.sizePixels.x, c.expectedSize.x, 1e-3f) << c.name;
    EXPECT_NEAR(item.sizePixels.y, c.expectedSize.y, 1e-3f) << c.name;
    EXPECT_NEAR(item.cornerRadiusPixels, c.expectedRadius, 1e-3f) << c.name;
    EXPECT_NEAR(item.holeSizePixels.x, c.expectedHole.x, 1e-3f) << c.name;
    EXPECT_NEAR(item.holeSizePixels.y, c.expectedHole.y, 1e-3f) << c.name;
    EXPECT_NEAR(item.holeCenterPixels.x, c.expectedHoleCenter.x, 1e-3f) << c.name;
    EXPECT_NEAR(item.holeRadiusPixels, c.expectedHoleRadius, 1e-3f) << c.name;
  }
}

}  // namespace
