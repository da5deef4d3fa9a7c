/*
 * Checks the helper functions that build interface objects: where boxes and fills land, which
 * painted or written graphics let pointers through, and how a canvas made outside the scene
 * behaves before and after its adoption. Positions are compared as screen rectangles, and pointer
 * behaviour is checked by asking the event system which graphic it finds at the middle of the
 * screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UiTestScene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuilders.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

void ExpectRectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

// The object must have a RectTransform, as the lookup result is used without a check.
Rect ScreenRectOf(const GameObject& go) { return go.GetComponent<RectTransform>()->ScreenRect(); }

TEST(UiBuildersTest, BoxesSitAtAnAnchorPointAndFillsCoverTheirParent) {
  uitest::UiScene ui;
  // A 400x400 panel in the middle of the 1080x1920 screen: x 340..740, y 760..1160.
  RectTransform* panel = ui.Rect("panel", nullptr, {0, 0}, {400, 400});
  // The position is the offset of the box's centre from the anchor point. For the top-right case
  // (740, 1160) + (-50, -25) gives a centre of (690, 1135), and half of 100x50 around it gives x
  // 640..740, y 1110..1160.
  const struct {
    const char* name;
    Vec2 anchor, position, size;
    Rect expected;  // screen pixels
  } cases[] = {
      {"centre", {0.5f, 0.5f}, {0, 0}, {100, 50}, {{490, 935}, {590, 985}}},
      {"top-right corner, moved in", {1, 1}, {-50, -25}, {100, 50}, {{640, 1110}, {740, 1160}}},
      {"bottom-left corner, moved in", {0, 0}, {60, 30}, {100, 40}, {{350, 770}, {450, 810}}},
      {"top edge, above it", {0.5f, 1}, {0, 50}, {200, 60}, {{440, 1180}, {640, 1240}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* box = engine::ui::Box(*panel->gameObject(), c.name, c.anchor, c.position, c.size);
    EXPECT_EQ(box->name(), c.name);
    EXPECT_EQ(box->transform().parent(), &panel->gameObject()->transform());
    ExpectRectNear(ScreenRectOf(*box), c.expected);
  }

  GameObject* fill = engine::ui::Fill(*panel->gameObject(), "fill");
  ExpectRectNear(ScreenRectOf(*fill), {{340, 760}, {740, 1160}});
  // It keeps covering the panel when the panel changes size.
  panel->SetSizeDelta({600, 200});
  ExpectRectNear(ScreenRectOf(*fill), {{240, 860}, {840, 1060}});
}

TEST(UiBuildersTest, PaintedDecorationsLetPointersThroughToTheButtonBelow) {
  uitest::UiScene ui;
  engine::EventSystem& events = ui.engine.Get<engine::EventSystem>();
  engine::Button* button = ui.MakeButton("play", nullptr, {0, 0}, {300, 120});
  auto* face = button->gameObject()->GetComponent<engine::Image>();
  const Vec2 middle{540, 960};
  // Establishes that the button is hit before anything covers it; otherwise the later checks could
  // not tell a transparent cover from a missed button.
  ASSERT_EQ(events.Raycast(middle), face);

  // Drawn above the button (a later sibling), over its middle.
  engine::Image* gloss = engine::ui::Paint(
      *engine::ui::Box(*ui.canvasObject, "gloss", {0.5f, 0.5f}, {0, 0}, {200, 60}),
      {1, 1, 1, 0.5f});
  EXPECT_EQ(gloss->color(), (engine::Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(events.Raycast(middle), face);

  engine::Text* label = engine::ui::Write(*engine::ui::Fill(*ui.canvasObject, "label"), "PLAY", 64,
                                          engine::Color::White());
  EXPECT_EQ(label->text(), "PLAY");
  EXPECT_EQ(label->alignment(), engine::TextAlignment::MiddleCenter);
  EXPECT_EQ(events.Raycast(middle), face);

  // A plain image in the same place does catch the pointer.
  GameObject* cover = engine::ui::Fill(*ui.canvasObject, "cover");
  cover->AddComponent<engine::Image>();
  EXPECT_EQ(events.Raycast(middle), cover->GetComponent<engine::Image>());
}

TEST(UiBuildersTest, ACanvasMadeDetachedCatchesPointersAboveLowerOrdersOnceInTheScene) {
  uitest::UiScene ui;
  engine::EventSystem& events = ui.engine.Get<engine::EventSystem>();
  engine::Button* button = ui.MakeButton("play", nullptr, {0, 0}, {300, 120});
  auto* face = button->gameObject()->GetComponent<engine::Image>();
  const Vec2 middle{540, 960};

  // The caller owns the detached tree until it is moved into the scene. The raw pointers taken
  // from it below stay valid, since the same objects are adopted, not copies.
  std::unique_ptr<GameObject> root =
      engine::ui::MakeCanvas("overlay", 10, engine::Canvas::ScaleMode::Expand);
  auto* canvas = root->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->referenceResolution(), engine::Canvas::DefaultReferenceResolution());
  EXPECT_EQ(canvas->scaleMode(), engine::Canvas::ScaleMode::Expand);
  GameObject* backdrop = engine::ui::Fill(*root, "backdrop");
  auto* shade = backdrop->AddComponent<engine::Image>();
  EXPECT_EQ(events.Raycast(middle), face) << "a detached canvas is not on screen";

  // Adopted without a parent, the canvas now takes part in raycasts, and its order of 10 puts its
  // shade in front of the button.
  ui.engine.scene().Adopt(std::move(root));
  EXPECT_EQ(events.Raycast(middle), shade);
}

}  // namespace
