// The UI canvas over the scene: images at their screen rectangles (filled, faded), and texts
// whose ink lands where their rectangle and alignment put it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "DemoScene.h"
#include "DesktopTestWindow.h"
#include "content/ui/UiKit.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/UiPass.h"

namespace {

using desktoptest::ColorNear;
using engine::Color;
using engine::Rect;
using engine::Vec2;

// Renders small UI layouts to frames and checks single pixels, or the box around the text's ink,
// against the screen rectangles the elements report. The fixture puts a camera with a black
// background behind them, so half-transparent colours come out as plain fractions of themselves,
// and its helpers give each image or text a rectangle of its own. A drawing test builds its
// elements, calls RenderFrames and compares the returned image with ScreenRect; a later change to
// an element needs another RenderFrames to be seen. The last two tests draw nothing and call line
// breaking and UTF-8 decoding directly.
class UiRenderTest : public desktoptest::WindowTest {
 protected:
  static constexpr Color kBackground{0, 0, 0};

  void SetUp() override {
    WindowTest::SetUp();
    // A skip in the base SetUp only returns from that call, so this one has to stop by itself
    // before it adds a camera.
    if (IsSkipped()) return;
    desktoptest::AddCamera({0, 0, -5})->SetBackgroundColor(kBackground);
  }

  // Centre and size are canvas units, not pixels, so tests read the position on screen back
  // through ScreenRectOf instead of working it out from these numbers.
  engine::Image* AddImage(Vec2 centre, Vec2 size, const Color& color) {
    engine::RectTransform* rect = desktoptest::AddUiRect(centre, size);
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
  }

  engine::Text* AddText(Vec2 centre, Vec2 size, std::string text, float fontSize,
                        engine::TextAlignment alignment) {
    engine::RectTransform* rect = desktoptest::AddUiRect(centre, size);
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetColor(Color::White());
    return label;
  }

  static Rect ScreenRectOf(const engine::Graphic& g) { return g.rectTransform()->ScreenRect(); }
};

TEST_F(UiRenderTest, ImagesCoverTheirScreenRectOverTheScene) {
  // Over a lit box in the middle of the screen, to show that the UI comes last.
  desktoptest::AddBox({0, 0, 1}, {2, 2, 2}, {0, 1, 0}, engine::MaterialKind::Unlit);
  const Color panel{0.9f, 0.4f, 0.1f};
  engine::Image* image = AddImage({0, 0}, {300, 200}, panel);  // canvas units
  const platform::FrameImage frame = RenderFrames();
  const Rect r = ScreenRectOf(*image);
  // The probes below lie within a few pixels of the edges, so a panel that came out tiny would
  // make them meaningless.
  ASSERT_GT(r.width(), 100);

  EXPECT_TRUE(ColorNear(frame.At(width() / 2, height() / 2), panel)) << "on top of the box";
  // The casts drop the fraction, so the probes keep clear of pixels the edge may only partly
  // cover. With a right edge at 200.6, the inside probe is pixel 198 and the outside one is 201.
  const int inside[][2] = {{int(r.min.x) + 1, int(r.min.y) + 1},
                           {int(r.max.x) - 2, int(r.max.y) - 2}};
  for (const auto& p : inside) EXPECT_TRUE(ColorNear(frame.At(p[0], p[1]), panel));
  const int outside[][2] = {{int(r.min.x) - 2, int(r.center().y)},
                            {int(r.max.x) + 1, int(r.center().y)},
                            {int(r.center().x), int(r.min.y) - 2},
                            {int(r.center().x), int(r.max.y) + 1}};
  // The box has to reach past the panel on all four sides for these to be green. Its material is
  // unlit, so the colour can be compared directly, without shading.
  for (const auto& p : outside) {
    EXPECT_TRUE(ColorNear(frame.At(p[0], p[1]), {0, 1, 0})) << p[0] << ", " << p[1];
  }
  EXPECT_EQ(platform_->renderer().lastFrame().uiQuads, 1);
}

TEST_F(UiRenderTest, FillAndGroupAlphaShapeWhatIsDrawn) {
  const Color bar{1, 1, 0};
  engine::Image* filled = AddImage({0, 300}, {600, 100}, bar);
  filled->SetFillMethod(engine::FillMethod::Horizontal);
  // On a bar 600 units wide the fill ends at 150. The probes at 10% and 40% of the width, 60 and
  // 240 units in, fall clearly on either side of that.
  filled->SetFillAmount(0.25f);
  engine::Image* faded = AddImage({0, -300}, {600, 100}, bar);
  // The group sits on the image's own object, so this also checks that a group fades the graphic
  // beside it. Yellow at half alpha over black gives {0.5, 0.5, 0}.
  faded->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  const platform::FrameImage frame = RenderFrames();

  const Rect f = ScreenRectOf(*filled);
  const int y = static_cast<int>(f.center().y);
  EXPECT_TRUE(ColorNear(frame.At(static_cast<int>(f.min.x + f.width() * 0.1f), y), bar));
  EXPECT_TRUE(ColorNear(frame.At(static_cast<int>(f.min.x + f.width() * 0.4f), y), kBackground))
      << "beyond a quarter of the bar";

  const Rect h = ScreenRectOf(*faded);
  EXPECT_TRUE(ColorNear(frame.At(static_cast<int>(h.center().x), static_cast<int>(h.center().y)),
                        {0.5f, 0.5f, 0}));
}

TEST_F(UiRenderTest, RoundedImagesAndRingsAreSmoothShapes) {
  const Color face{1, 0.5f, 0};
  engine::Image* pill = AddImage({0, 400}, {600, 100}, face);
  pill->SetCornerRadius(200);  // limited to half the height
  engine::Image* ring = AddImage({0, -300}, {400, 400}, face);
  ring->SetCornerRadius(200);
  // With a radius of half its size, the 400-unit square becomes a disc of radius 200, and the hole
  // likewise a disc of radius 100 around the same centre.
  ring->SetHole({.center = {0, 0}, .size = {200, 200}, .cornerRadius = 100});
  const platform::FrameImage frame = RenderFrames();

  const Rect p = ScreenRectOf(*pill);
  const int y = static_cast<int>(p.center().y);
  EXPECT_TRUE(ColorNear(frame.At(static_cast<int>(p.center().x), y), face));
  EXPECT_TRUE(ColorNear(frame.At(static_cast<int>(p.min.x) + 1, y), face)) << "round end";
  EXPECT_TRUE(ColorNear(frame.At(static_cast<int>(p.min.x) + 2, static_cast<int>(p.min.y) + 2),
                        kBackground))
      << "corner cut away";
  // Along a round end's edge some pixels are part face, part background: a smooth edge.
  int blended = 0;
  // The row lies 15 units into the 100-unit height, 35 from the middle. With the radius limited to
  // 50, the outline crosses it about 50 - 35.7 = 14.3 units from the left, well within the 50
  // units scanned.
  for (int x = static_cast<int>(p.min.x); x < static_cast<int>(p.min.x + p.height() / 2); ++x) {
    const engine::Rgba8 e = frame.At(x, static_cast<int>(p.min.y + p.height() * 0.15f));
    // The face has full red and the background none, so a red value between these limits belongs
    // to a mixed pixel.
    if (e.r > 30 && e.r < 225) ++blended;
  }
  EXPECT_GT(blended, 0);

  const Rect r = ScreenRectOf(*ring);
  const engine::Vec2 c = r.center();
  EXPECT_TRUE(ColorNear(frame.At(static_cast<int>(c.x), static_cast<int>(c.y)), kBackground))
      << "the hole";
  // 0.37 of the 400-unit width is 148 units from the centre, about midway between the hole's edge
  // at 100 and the outer edge at 200.
  EXPECT_TRUE(
      ColorNear(frame.At(static_cast<int>(c.x + r.width() * 0.37f), static_cast<int>(c.y)), face))
      << "the ring";
}

// The menus' pills and buttons fade in and out with their canvas group: at half alpha they
// show one even colour from end to end, no darker ends where parts overlap.
TEST_F(UiRenderTest, FadingPillsAndButtonsShowNoOverlaps) {
  // Both shapes are built under this one object, so a single group fades all of their parts
  // together.
  engine::GameObject* canvas = desktoptest::AddUiRect({0, 0}, {1080, 1920})->gameObject();
  canvas->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  const Color plum{0.6f, 0.2f, 0.5f, 1};
  engine::GameObject* pill =
      content::ui::Pill(*canvas, "Pill", {0.5f, 0.5f}, {0, 500}, {600, 120}, plum);
  // The button gets plum for all its colour arguments, so an uneven row points to blending and not
  // to parts of different colours.
  engine::Button* button = content::ui::RaisedButton(*canvas, "Button", {0.5f, 0.5f}, {0, -300},
                                                     {600, 180}, plum, plum, "", 10, plum);
  const platform::FrameImage frame = RenderFrames();
  // Two half-transparent layers on top of each other would show 0.75 of plum instead of 0.5, a red
  // of 0.45 instead of 0.3, which is how an overlap gives itself away.
  const Color half{plum.r * 0.5f, plum.g * 0.5f, plum.b * 0.5f};  // over the black background

  for (const engine::GameObject* shape : {pill, button->gameObject()}) {
    const Rect r = shape->GetComponent<engine::RectTransform>()->ScreenRect();
    const int y = static_cast<int>(r.center().y - r.height() * 0.1f);
    const engine::Rgba8 middle = frame.At(static_cast<int>(r.center().x), y);
    EXPECT_TRUE(ColorNear(middle, half, 4)) << shape->name();
    // The scan starts 4% in, 24 of the 600 units, to stay off the smoothed outline. A fully round
    // end on the 120-unit pill would cross this row only about 1.2 units in.
    for (float along = 0.04f; along <= 0.96f; along += 0.02f) {
      const int x = static_cast<int>(r.min.x + r.width() * along);
      EXPECT_TRUE(ColorNear(frame.At(x, y), half, 4))
          << shape->name() << " at " << along << " of its length";
    }
  }
}

TEST_F(UiRenderTest, TextInkSitsInsideItsRectByItsAlignment) {
  using A = engine::TextAlignment;
  struct Case {
    const char* name;
    A alignment;
    float x;  // where the ink's centre lies across the rectangle, 0..1
    float y;
  } const cases[] = {
      {"upper left", A::UpperLeft, 0.0f, 1.0f},   {"middle centre", A::MiddleCenter, 0.5f, 0.5f},
      {"lower right", A::LowerRight, 1.0f, 0.0f}, {"upper right", A::UpperRight, 1.0f, 1.0f},
      {"lower left", A::LowerLeft, 0.0f, 0.0f},
  };
  engine::Text* text = AddText({0, 0}, {900, 600}, "HOP", 100, A::MiddleCenter);
  for (const Case& c : cases) {
    // The same text is realigned for each case, so a frame also has to pick up the change from the
    // one before.
    text->SetAlignment(c.alignment);
    const platform::FrameImage frame = RenderFrames();
    const Rect area = ScreenRectOf(*text);
    const desktoptest::Ink found = desktoptest::FindInk(frame, Color::White());
    ASSERT_TRUE(found.found()) << c.name << ": no text drawn";
    EXPECT_GT(found.coverage(), 0.2f) << c.name;
    EXPECT_LT(found.coverage(), 0.75f) << c.name << ": letters, not blocks";
    const Rect& ink = found.box;
    EXPECT_GE(ink.min.x, area.min.x - 1) << c.name;
    EXPECT_LE(ink.max.x, area.max.x + 1) << c.name;
    EXPECT_GE(ink.min.y, area.min.y - 1) << c.name;
    EXPECT_LE(ink.max.y, area.max.y + 1) << c.name;
    // The ink's centre is where the alignment puts it, give or take the ink's own size.
    const Vec2 centre = ink.center();
    // The fractions share out the room left over beside the ink, not the whole width. With an area
    // from 0 to 900 and ink 200 wide, 0 gives a centre of 100, 0.5 gives 450 and 1 gives 800.
    const Vec2 expected{area.min.x + (area.width() - ink.width()) * c.x + ink.width() * 0.5f,
                        area.min.y + (area.height() - ink.height()) * c.y + ink.height() * 0.5f};
    EXPECT_NEAR(centre.x, expected.x, ink.width() * 0.15f) << c.name;
    // The vertical tolerance is wider because a line is also tall enough for parts of letters that
    // HOP does not have, so its ink need not touch the rectangle's edge or sit exactly in the
    // middle.
    EXPECT_NEAR(centre.y, expected.y, ink.height() * 0.5f) << c.name;
  }
}

TEST_F(UiRenderTest, TextShadowIsDrawnBehindTheTextMovedByItsOffset) {
  engine::Text* text = AddText({0, 0}, {900, 600}, "HOP", 160, engine::TextAlignment::MiddleCenter);
  // Measured before the shadow is set, as the reference for both the place and the amount of ink.
  const desktoptest::Ink plain = desktoptest::FindInk(RenderFrames(), Color::White());
  ASSERT_TRUE(plain.found());

  constexpr Color kShadow{1, 0, 0, 1};
  text->SetShadow(kShadow, {20, -20});
  const platform::FrameImage frame = RenderFrames();
  // The offset is in canvas units while ink is measured in pixels; at a scale of 0.5, for example,
  // 20 units are 10 pixels.
  const float pixels = 20 * text->rectTransform()->canvasScale();
  const desktoptest::Ink ink = desktoptest::FindInk(frame, Color::White());
  const desktoptest::Ink shadow = desktoptest::FindInk(frame, kShadow);
  ASSERT_TRUE(shadow.found()) << "no shadow drawn";
  // The text itself is drawn over its shadow, where it was.
  EXPECT_NEAR(ink.pixels, plain.pixels, plain.pixels * 0.02f);
  EXPECT_EQ(ink.box.min, plain.box.min);
  // The shadow's ink is the text's, right and down by the offset.
  EXPECT_NEAR(shadow.box.max.x - ink.box.max.x, pixels, 1.0f);
  // The right and lower edges are compared because the shadow sticks out there; on the other sides
  // the letters may cover part of it.
  EXPECT_NEAR(shadow.box.min.y - ink.box.min.y, -pixels, 1.0f);
  EXPECT_LT(shadow.pixels, plain.pixels) << "partly hidden behind the text";
}

TEST_F(UiRenderTest, TextGrowsWithFontSizeAndWrapsToItsWidth) {
  engine::Text* text =
      AddText({0, 0}, {1000, 1200}, "GLOSS", 60, engine::TextAlignment::MiddleCenter);
  const Rect small = desktoptest::FindInk(RenderFrames(), Color::White()).box;
  text->SetFontSize(120);
  const Rect large = desktoptest::FindInk(RenderFrames(), Color::White()).box;
  // Ratios are compared, so the result does not depend on the window's size. The tolerance leaves
  // room for ink edges that fall on whole pixels.
  EXPECT_NEAR(large.height() / small.height(), 2.0f, 0.2f);
  EXPECT_NEAR(large.width() / small.width(), 2.0f, 0.2f);

  // Too wide for one line: the words go on three lines, each within the rectangle.
  text->SetText("GLOSS GLOSS GLOSS");
  text->SetFontSize(120);
  // One word at this size has to fit into 600 units and two must not, or the line count expected
  // below changes.
  text->gameObject()->GetComponent<engine::RectTransform>()->SetSizeDelta({600, 1200});
  const Rect wrapped = desktoptest::FindInk(RenderFrames(), Color::White()).box;
  // Ink as wide as a single word shows that no line holds two of them.
  EXPECT_NEAR(wrapped.width(), large.width(), 2.0f);
  EXPECT_GT(wrapped.height(), large.height() * 2.5f);
}

TEST_F(UiRenderTest, LinesBreakAtLineBreaksAndAtTheLastSpaceThatFits) {
  const platform::FontAtlas& font = platform_->renderer().font();
  const auto weight = platform::FontWeight::Bold;
  // The limit is measured from the font itself, so the first case holds for any glyph widths: one
  // unit more than "one two" fits those words but not the third.
  const float twoWords = font.MeasureLine("one two", weight);
  using Lines = std::vector<std::string_view>;
  struct Case {
    const char* text;
    float width;
    // The space or line break at which a line ends belongs to neither line. A closing line break
    // still opens an empty last line, and a word wider than the limit stays whole on its own line.
    Lines lines;
  } const cases[] = {
      {"one two three", twoWords + 1, {"one two", "three"}},
      {"one two three", 1e6f, {"one two three"}},
      {"one\ntwo", 1e6f, {"one", "two"}},
      {"one\n", 1e6f, {"one", ""}},
      {"unbreakable", 10, {"unbreakable"}},
      {"wide words here", 10, {"wide", "words", "here"}},
  };
  // Shared by all cases, so BreakLines must replace what the previous case left. The views point
  // into string literals, which outlive the loop.
  std::vector<std::string_view> lines;
  for (const Case& c : cases) {
    platform::UiPass::BreakLines(c.text, c.width, font, weight, lines);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

TEST(Utf8Test, CodePointsComeOutWholeAndBadBytesAsReplacements) {
  struct Case {
    // Some literals are split because a hex escape takes in every hex digit that follows, and the
    // letter a is one. As a decoding example, C3 A9 gives 3 * 64 + 0x29 = 0xE9.
    std::string text;
    std::vector<std::uint32_t> codePoints;
  } const cases[] = {
      {"Ab", {'A', 'b'}},
      {"x\xC3\xA9", {'x', 0xE9}},        // é
      {"\xE2\x98\x85!", {0x2605, '!'}},  // ★
      {"\xF0\x9F\x92\x85", {0x1F485}},   // a four-byte emoji
      {"\xFF"
       "a",
       {0xFFFD, 'a'}},                 // not a lead byte
      {"\xE2\x98", {0xFFFD, 0xFFFD}},  // cut short
      {"\xC3"
       "a",
       {0xFFFD, 'a'}},  // continuation missing
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> got;
    // The loop has no step of its own: NextCodePoint moves i forward, and must do so even on a bad
    // byte, or the loop would never end.
    for (std::size_t i = 0; i < c.text.size();) got.push_back(platform::NextCodePoint(c.text, i));
    EXPECT_EQ(got, c.codePoints) << c.text;
  }
}

}  // namespace
