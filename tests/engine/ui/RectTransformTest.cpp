/*
 * Checks how anchors, pivot, size delta and anchored position become rectangles in canvas units
 * and in screen pixels, and how those results follow later changes. The first tests compare
 * hand-worked rectangles with the answers for stretched, nested, scaled, moved and reparented
 * elements. A second group recomputes each answer from the hierarchy, without anything remembered,
 * and compares it with what the rectangle reports after its ancestors change. Canvas coordinates
 * start at the bottom-left corner, whereas local positions are measured from the parent's pivot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "UiTestScene.h"
#include "engine/math/Math.h"
#include "engine/scene/Scene.h"
#include "engine/support/EngineWith.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

using TestEngine = testing_support::EngineWith<engine::EventSystem, engine::TweenSystem>;

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

// Compares the edges one by one with an absolute tolerance, because scale and matrix arithmetic
// leaves rounding errors that exact equality would reject.
void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.min.x, expected.min.x, tolerance);
  EXPECT_NEAR(actual.min.y, expected.min.y, tolerance);
  EXPECT_NEAR(actual.max.x, expected.max.x, tolerance);
  EXPECT_NEAR(actual.max.y, expected.max.y, tolerance);
}

void ExpectVecNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// One layout and the rectangle it must give. For "centre moved" the anchor point is (540, 960);
// adding (-40, 300) puts the pivot at (500, 1260), and half of 200x100 on each side gives x
// 400..600, y 1210..1310.
struct AnchorCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // in canvas units, origin at the screen's bottom-left
};

// Rectangles directly under a 1080×1920 canvas.
const AnchorCase kAnchorCases[] = {
    {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {{440, 910}, {640, 1010}}},
    {"centre moved",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {-40, 300},
     {200, 100},
     {{400, 1210}, {600, 1310}}},
    {"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {{0, 0}, {1080, 1920}}},
    {"stretch with margins",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {-100, -200},
     {{50, 100}, {1030, 1820}}},
    {"top-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -20},
     {100, 50},
     {{970, 1850}, {1070, 1900}}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {110, 70}}},
    {"bar along the top", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 150}, {{0, 1770}, {1080, 1920}}},
    // A stretched rectangle's anchored position is measured from the point of its anchor box
    // at the pivot: here the left edge of the left half.
    {"left half, pivot on its left edge",
     {0, 0},
     {.5f, 1},
     {0, .5f},
     {20, 0},
     {0, 0},
     {{20, 0}, {560, 1920}}},
    {"pivot off centre",
     {.5f, .5f},
     {.5f, .5f},
     {0, 1},
     {0, 0},
     {200, 100},
     {{540, 860}, {740, 960}}},
};

// The second screen is half the size of the first, so the canvas keeps its 1080x1920 units and
// only the pixel results are halved. The expected rectangles therefore serve both passes.
TEST(RectTransformTest, AnchorsPlaceRectanglesOnTheCanvasAtEveryScreenScale) {
  for (const Vec2 screen : {Vec2(1080, 1920), Vec2(540, 960)}) {
    uitest::UiScene ui(static_cast<int>(screen.x), static_cast<int>(screen.y));
    const float scale = screen.x / 1080;
    for (const AnchorCase& c : kAnchorCases) {
      SCOPED_TRACE(std::string(c.name) + " at scale " + std::to_string(scale));
      // Created with zero position and size; the setters below supply the values from the table.
      auto* rt = ui.Rect(c.name, nullptr, {0, 0}, {0, 0});
      rt->SetAnchors(c.anchorMin, c.anchorMax);
      rt->SetPivot(c.pivot);
      rt->SetSizeDelta(c.sizeDelta);
      rt->SetAnchoredPosition(c.anchoredPosition);

      EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);
      ExpectVecNear(rt->rect().size(), c.expected.size());
      // The corners run clockwise from the bottom-left: bottom-left, top-left, top-right,
      // bottom-right. They are in canvas units, so the screen scale is not applied to them, unlike
      // the screen rectangle below.
      const auto corners = rt->WorldCorners();
      ExpectVecNear(Vec2(corners[0]), c.expected.min);
      ExpectVecNear(Vec2(corners[1]), {c.expected.min.x, c.expected.max.y});
      ExpectVecNear(Vec2(corners[2]), c.expected.max);
      ExpectVecNear(Vec2(corners[3]), {c.expected.max.x, c.expected.min.y});
      ExpectRectNear(rt->ScreenRect(), {c.expected.min * scale, c.expected.max * scale});
      ExpectVecNear(rt->ScreenCenter(), c.expected.center() * scale);
    }
  }
}

// Builds a chain of panel, inset and corner, where an error in one level would show in every
// rectangle below it.
TEST(RectTransformTest, ChildrenAreLaidOutInsideTheirParentsRectangle) {
  uitest::UiScene ui;
  // A 400×400 panel whose centre is at canvas (640, 960).
  auto* panel = ui.Rect("panel", nullptr, {100, 0}, {400, 400});
  panel->SetPivot({0, 0});  // the anchored position now names its bottom-left corner
  panel->SetAnchoredPosition({100, 0});
  ExpectRectNear(panel->ScreenRect(), {{640, 960}, {1040, 1360}});

  auto* inset = ui.Stretch("inset", panel->gameObject());
  // With anchors at the parent's edges the size delta is added to the parent's size: 400 - 40 =
  // 360, which leaves a margin of 20 on each side of the panel.
  inset->SetSizeDelta({-40, -40});
  ExpectRectNear(inset->ScreenRect(), {{660, 980}, {1020, 1340}});
  EXPECT_EQ(inset->rect().size(), Vec2(360, 360));

  auto* corner = ui.Rect("corner", inset->gameObject(), {0, 0}, {50, 30});
  // Anchor and pivot both name the bottom-right corner, (1020, 980) on the canvas, so the 50x30
  // box grows left and up from there.
  corner->SetAnchors({1, 0}, {1, 0});
  corner->SetPivot({1, 0});
  corner->SetAnchoredPosition({0, 0});
  ExpectRectNear(corner->ScreenRect(), {{970, 980}, {1020, 1010}});

  // Half of the parent's width, full height, on its left.
  auto* half = ui.Rect("half", inset->gameObject(), {0, 0}, {0, 0});
  // Half of the inset's 360 units is 180, so the right edge lands at 660 + 180 = 840.
  half->SetAnchors({0, 0}, {0.5f, 1});
  ExpectRectNear(half->ScreenRect(), {{660, 980}, {840, 1340}});

  // Scaling and moving the panel carries the whole subtree.
  panel->transform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRectNear(corner->ScreenRect(), {{640 + 165, 960 + 10}, {640 + 190, 960 + 25}});
}

TEST(RectTransformTest, AnchoredChildrenFollowTheirAnchorWhenTheParentChangesSize) {
  uitest::UiScene ui;
  auto* panel = ui.Rect("panel", nullptr, {0, 0}, {400, 400});
  auto* badge = ui.Rect("badge", panel->gameObject(), {0, 0}, {40, 40});
  // The anchor is the panel's top-right corner, 200 units right of and above the centre; the
  // badge's own centre sits 30 units in from it.
  badge->SetAnchors({1, 1}, {1, 1});
  badge->SetAnchoredPosition({-30, -30});
  ExpectVecNear(badge->ScreenCenter(), {540 + 200 - 30, 960 + 200 - 30});

  // The panel grows about its centre, so its corner moves to (+300, +150). The badge's stored
  // anchored position must not change; only its place on the screen does.
  panel->SetSizeDelta({600, 300});
  EXPECT_EQ(badge->anchoredPosition(), Vec2(-30, -30));
  ExpectVecNear(badge->ScreenCenter(), {540 + 300 - 30, 960 + 150 - 30});
}

TEST(RectTransformTest, TopAnchoredElementsStayAtTheTopWhenTheScreenShapeChanges) {
  uitest::UiScene ui;
  auto* bar = ui.Rect("bar", nullptr, {0, -50}, {1080, 100});
  bar->SetAnchors({0.5f, 1}, {0.5f, 1});
  bar->SetAnchoredPosition({0, -50});
  ExpectRectNear(bar->ScreenRect(), {{0, 1820}, {1080, 1920}});

  // A landscape window: scale 1, the canvas is 1920×1080 units.
  engine::Screen::SetSize(1920, 1080);
  ASSERT_FLOAT_EQ(ui.canvas->scaleFactor(), 1.0f);
  ExpectRectNear(bar->ScreenRect(), {{420, 980}, {1500, 1080}});
}

// The anchored position and the transform's local position describe the same place from different
// origins, and a write to either must show up in the other.
TEST(RectTransformTest, AdoptsPositionsWrittenToTheTransform) {
  uitest::UiScene ui;
  auto* label = ui.Rect("label", nullptr, {0, 0}, {100, 100});
  label->SetAnchors({0, 0}, {0, 0});
  label->SetAnchoredPosition({100, 200});
  // The bottom-left anchor lies at (-540, -960) from the canvas centre; adding (100, 200) gives
  // the local position.
  EXPECT_EQ(label->transform().localPosition(), Vec3(-440, -760, 0));

  // A move tween or other code writing the local position directly.
  label->transform().SetLocalPosition({-340, -660, 5});
  EXPECT_EQ(label->anchoredPosition3D(), Vec3(200, 300, 5));
  ExpectVecNear(label->ScreenCenter(), {200, 300});

  // Changing the anchors keeps the anchored position: the rectangle moves with them.
  label->SetAnchors({1, 1}, {1, 1});
  EXPECT_EQ(label->anchoredPosition(), Vec2(200, 300));
  ExpectVecNear(label->ScreenCenter(), {1080 + 200, 1920 + 300});
}

// Moves a text between two parents with different centres and checks both what stays fixed and
// what is measured anew.
TEST(RectTransformTest, ReparentingKeepsTheScreenPositionAndMeasuresFromTheNewParent) {
  uitest::UiScene ui;
  auto* root = ui.Stretch("root", nullptr);
  auto* other = ui.Rect("other", nullptr, {200, 0}, {300, 300});
  auto* text = ui.Rect("text", other->gameObject(), {10, 20}, {50, 50});
  ExpectVecNear(text->ScreenCenter(), {540 + 210, 960 + 20});

  // Passing true keeps the place on the screen. The old parent was centred at x 740 and the new
  // one is at 540, so the same point at 750 becomes an anchored x of 210 instead of 10.
  text->transform().SetParent(&root->transform(), true);
  ExpectVecNear(text->ScreenCenter(), {540 + 210, 960 + 20});
  ExpectVecNear(text->anchoredPosition(), {210, 20});

  // The next write is already relative to the new parent: 540 - 100 = 440.
  text->SetAnchoredPosition({-100, 0});
  ExpectVecNear(text->ScreenCenter(), {440, 960});
}

// The screen is 540x960 but the canvas is 1080x1920 units, so a local position worked out while
// detached would be wrong under the canvas. The anchored values must survive and the layout be
// worked out again.
TEST(RectTransformTest, TemplateBuiltDetachedKeepsItsLayoutWhenAdoptedUnderTheCanvas) {
  uitest::UiScene ui(540, 960);
  auto detached = engine::GameObject::MakeDetached("badge");
  auto* rt = detached->AddComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetPivot({1, 1});
  rt->SetSizeDelta({100, 100});
  rt->SetAnchoredPosition({-20, -40});
  // Laid out against the screen while it has no parent...
  ui.engine.scene().Adopt(std::move(detached), &ui.canvasObject->transform());
  // ...and against the canvas once it is under it.
  EXPECT_EQ(rt->anchoredPosition(), Vec2(-20, -40));
  ExpectRectNear(rt->ScreenRect(), {{(1080 - 120) * 0.5f, (1920 - 140) * 0.5f},
                                    {(1080 - 20) * 0.5f, (1920 - 40) * 0.5f}});
}

TEST(RectTransformTest, SetSizeAccountsForStretchAnchors) {
  uitest::UiScene ui;
  auto* rt = ui.Rect("column", nullptr, {0, 0}, {0, 0});
  // The anchors span half of 1080 and all of 1920, an anchor box of 540x1920. SetSize has to store
  // the difference as the size delta, (-240, -920), to end up with 300x1000.
  rt->SetAnchors({0.25f, 0}, {0.75f, 1});
  rt->SetSize({300, 1000});
  EXPECT_EQ(rt->rect().size(), Vec2(300, 1000));
  EXPECT_EQ(rt->sizeDelta(), Vec2(300 - 540, 1000 - 1920));
}

TEST(RectTransformTest, ContainsFollowsScaleAndRotation) {
  uitest::UiScene ui;
  auto* rt = ui.Rect("tall", nullptr, {0, 0}, {100, 400});  // canvas x 490..590, y 760..1160
  struct Probe {
    Vec2 point;
    bool inside;
  };
  // The lower and left edges belong to the rectangle and the right edge does not: (490, 760) is
  // inside, (590, 960) is outside. Two rectangles that share an edge would thus not both claim a
  // point on it.
  const Probe upright[] = {
      {{540, 960}, true},  {{490, 760}, true},  {{590, 960}, false},
      {{540, 1100}, true}, {{650, 960}, false}, {{489, 960}, false},
  };
  for (const Probe& p : upright) {
    SCOPED_TRACE(testing::Message() << "upright " << p.point.x << "," << p.point.y);
    EXPECT_EQ(rt->Contains(p.point), p.inside);
  }

  // Turned a quarter: now wide and flat.
  rt->transform().SetLocalEulerAngles({0, 0, 90});
  const Probe turned[] = {{{540, 960}, true}, {{540, 1100}, false}, {{700, 960}, true}};
  for (const Probe& p : turned) {
    SCOPED_TRACE(testing::Message() << "turned " << p.point.x << "," << p.point.y);
    EXPECT_EQ(rt->Contains(p.point), p.inside);
  }

  // A popup scaled to nothing at the start of its pop-in catches nothing.
  rt->transform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(rt->Contains({540, 960}));
  EXPECT_FALSE(rt->ScreenToLocal({540, 960}).has_value());
}

TEST(RectTransformTest, WithoutACanvasTheScreenIsTheParentAtScaleOne) {
  // A bare engine is used here because UiScene would bring its own canvas. On this 540x960 screen
  // a canvas would scale by 0.5, so the result also shows that no such scale is applied.
  TestEngine engine;
  engine::Screen::SetSize(540, 960);
  auto* rt = engine::GameObject::Create("loose")->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  EXPECT_EQ(rt->canvas(), nullptr);
  ExpectRectNear(rt->ScreenRect(), {{0, 0}, {540, 960}});
}

// ---- What a rectangle finds above it, against a fresh look ----

// The answers worked out from scratch, by type lookups all the way up, as a rectangle would
// without remembering anything.
Rect FreshRect(const RectTransform& rt);

// Looks one level up only and calls FreshRect for a parent rectangle, which calls back here; the
// recursion ends at a canvas, at a root, or at a parent with neither component, whose rectangle
// counts as empty.
Rect FreshParentRect(const RectTransform& rt) {
  const engine::GameObject* parent = rt.gameObject()->parent();
  if (parent == nullptr) {
    return {{0, 0},
            {static_cast<float>(engine::Screen::width()),
             static_cast<float>(engine::Screen::height())}};
  }
  // The canvas is tested before the rectangle because one object can carry both, and then the
  // canvas decides the size.
  if (const auto* c = parent->GetComponent<engine::Canvas>()) return c->localRect();
  if (const auto* p = parent->GetComponent<RectTransform>()) return FreshRect(*p);
  return {};
}

Rect FreshRect(const RectTransform& rt) {
  if (const auto* c = rt.gameObject()->GetComponent<engine::Canvas>()) return c->localRect();
  // The anchor box is the parent's size times the anchor span, and the size delta is added to it.
  // A child stretched over 400x300 with delta (-20, -40) becomes 380x260, and with a central pivot
  // its minimum is (-190, -130).
  const Vec2 size = FreshParentRect(rt).size() * (rt.anchorMax() - rt.anchorMin()) + rt.sizeDelta();
  return {-rt.pivot() * size, -rt.pivot() * size + size};
}

// The canvas-space matrix from the transforms as they stand (the rectangles synced already).
engine::Mat4 FreshLocalToCanvas(const RectTransform& rt) {
  engine::Mat4 m(1.0f);
  for (const engine::GameObject* go = rt.gameObject(); go != nullptr; go = go->parent()) {
    if (const auto* c = go->GetComponent<engine::Canvas>()) {
      return glm::translate(engine::Mat4(1.0f), Vec3(c->size() * 0.5f, 0.0f)) * m;
    }
    const engine::Transform& t = go->transform();
    // Each parent matrix goes on the left, and within one object the scale applies first, then the
    // rotation, then the translation.
    m = glm::translate(engine::Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
        glm::scale(engine::Mat4(1.0f), t.localScale()) * m;
  }
  return m;
}

// Asks the rectangle for each of its answers and compares them with the fresh ones. Asking also
// matters in itself: answers given before a change are the ones that could go stale after it.
void ExpectAnswersFresh(const RectTransform& rt, const std::string& when) {
  SCOPED_TRACE(when);
  EXPECT_EQ(rt.canvas(), rt.gameObject()->GetComponentInParent<engine::Canvas>());
  ExpectRectNear(rt.parentRect(), FreshParentRect(rt));
  ExpectRectNear(rt.rect(), FreshRect(rt));
  // Asked before the fresh matrix is built, since that one reads the stored local positions and
  // relies on them being up to date.
  const engine::Mat4 m = rt.LocalToCanvasMatrix();
  const engine::Mat4 fresh = FreshLocalToCanvas(rt);
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) EXPECT_NEAR(m[column][row], fresh[column][row], 1e-3f);
  }
}

// Two canvases and a plain root, each with a panel of its own size; the item under the first
// panel stretches over it with a margin, so every answer depends on what lies above.
struct Layout {
  engine::GameObject* canvasObject;
  engine::Canvas* canvas;
  engine::GameObject* otherCanvasObject;
  engine::GameObject* plainRoot;
  RectTransform* panel;
  RectTransform* otherPanel;
  RectTransform* plainPanel;
  RectTransform* item;
};

// Each case gets its own layout, is asked once, changed, asked again within the same frame and
// once more after a frame. A remembered link or size that misses a change differs from the fresh
// answer.
TEST(RectTransformTest, RememberedAnswersFollowEveryChangeAbove) {
  uitest::UiScene ui;
  const auto build = [&ui](const std::string& name) {
    Layout l{};
    l.canvasObject = engine::GameObject::Create(name + " canvas");
    l.canvas = l.canvasObject->AddComponent<engine::Canvas>();
    l.otherCanvasObject = engine::GameObject::Create(name + " other canvas");
    auto* other = l.otherCanvasObject->AddComponent<engine::Canvas>();
    other->SetReferenceResolution({540, 960});  // twice the units on the same screen
    l.plainRoot = engine::GameObject::Create(name + " plain");
    l.panel = ui.Rect("panel", l.canvasObject, {100, -50}, {400, 300});
    l.otherPanel = ui.Rect("other panel", l.otherCanvasObject, {-30, 20}, {250, 120});
    l.plainPanel = ui.Rect("plain panel", l.plainRoot, {300, 400}, {600, 500});
    l.item = ui.Stretch("item", l.panel->gameObject());
    l.item->SetSizeDelta({-20, -40});
    // The uneven scale makes the matrix comparison sensitive to scale as well as to position.
    l.item->transform().SetLocalScale({2, 1, 1});
    return l;
  };
  engine::Scene& scene = ui.engine.scene();

  struct Case {
    const char* what;
    // Takes the layout by reference, so a change can also replace its pointers.
    std::function<void(Layout&)> change;
  };
  const Case cases[] = {
      {"a canvas added to the item's own object",
       [](Layout& l) { l.item->gameObject()->AddComponent<engine::Canvas>(); }},
      {"a canvas added to the panel's object",
       [](Layout& l) { l.panel->gameObject()->AddComponent<engine::Canvas>(); }},
      {"a canvas added to a plain root above",
       [](Layout& l) {
         l.item->transform().SetParent(&l.plainPanel->transform(), false);
         // The check in between makes the item answer with no canvas above it, so the canvas added
         // next has to overturn that answer.
         ExpectAnswersFresh(*l.item, "under the plain panel");
         l.plainRoot->AddComponent<engine::Canvas>();
       }},
      {"the canvas destroyed", [&scene](Layout& l) { scene.Destroy(l.canvas); }},
      {"the canvas object's canvas and a new one in its place",
       [&scene, &ui](Layout& l) {
         scene.Destroy(l.canvas);
         // The frame lets the removal go through, so the item is asked while there is no canvas
         // before the new one arrives.
         ui.engine.Frame(1 / 60.0f);
         ExpectAnswersFresh(*l.item, "with the canvas gone");
         l.canvasObject->AddComponent<engine::Canvas>()->SetReferenceResolution({540, 960});
       }},
      {"the panel's rectangle destroyed", [&scene](Layout& l) { scene.Destroy(l.panel); }},
      {"a rectangle added to a plain parent",
       [](Layout& l) {
         engine::GameObject* plain = engine::GameObject::Create("plain", &l.panel->transform());
         l.item->transform().SetParent(&plain->transform(), false);
         // A parent without a rectangle counts as empty, so here the item's size is its bare size
         // delta until the rectangle is added.
         ExpectAnswersFresh(*l.item, "under a plain object");
         plain->AddComponent<RectTransform>()->SetSizeDelta({70, 90});
       }},
      {"the item moved under another rectangle",
       [](Layout& l) { l.item->transform().SetParent(&l.otherPanel->transform(), false); }},
      {"the item moved under the canvas itself",
       [](Layout& l) { l.item->transform().SetParent(&l.canvasObject->transform(), false); }},
      {"the item moved away from every canvas",
       [](Layout& l) { l.item->transform().SetParent(&l.plainPanel->transform(), false); }},
      {"the item made a root", [](Layout& l) { l.item->transform().SetParent(nullptr, false); }},
      {"the panel moved under another canvas",
       [](Layout& l) { l.panel->transform().SetParent(&l.otherCanvasObject->transform(), false); }},
      {"the panel moved under a plain root",
       [](Layout& l) { l.panel->transform().SetParent(&l.plainRoot->transform(), false); }},
      {"the item nested deeper than a rectangle keeps links for",
       [&ui](Layout& l) {
         engine::GameObject* holder = l.panel->gameObject();
         // Ten stretched rings, each 8 by 6 units smaller than its parent, take 400x300 down to
         // 320x240 and leave the item at 300x200. The panel is moved afterwards, far above the
         // item, so the change has to reach it through all of them.
         for (int i = 0; i < 10; ++i) {
           RectTransform* ring = ui.Rect("ring", holder, {3, 5}, {-8, -6});
           ring->SetAnchors({0, 0}, {1, 1});
           holder = ring->gameObject();
         }
         l.item->transform().SetParent(&holder->transform(), false);
         ExpectAnswersFresh(*l.item, "deep under the canvas");
         l.panel->transform().SetParent(&l.otherCanvasObject->transform(), false);
       }},
      {"a template built detached, adopted under the canvas",
       [&scene](Layout& l) {
         auto detached = engine::GameObject::MakeDetached("template");
         detached->AddComponent<RectTransform>()->SetSizeDelta({330, 110});
         auto* inner = detached->CreateChild("inner")->AddComponent<RectTransform>();
         inner->SetAnchors({0, 0}, {1, 1});
         // Makes the inner rectangle answer while detached, so that the adoption has something out
         // of date to replace.
         ExpectAnswersFresh(*inner, "detached");
         scene.Adopt(std::move(detached), &l.canvasObject->transform());
         // The later checks go through the layout's item, so it must now be the adopted rectangle.
         l.item = inner;
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout l = build("case " + std::to_string(n++));
    ExpectAnswersFresh(*l.item, "before");
    c.change(l);
    ExpectAnswersFresh(*l.item, "after, within the frame");
    // The panel is asked only before the next frame, because one case destroys its rectangle.
    ExpectAnswersFresh(*l.panel, "the panel, after");
    ui.engine.Frame(1 / 60.0f);
    if (!l.item->gameObject()->IsDestroyed()) ExpectAnswersFresh(*l.item, "a frame later");
  }
}

TEST(RectTransformTest, TheCanvasObjectsRectangleIsTheWholeScreen) {
  uitest::UiScene ui(540, 960);
  // The component keeps its default anchors and size, which do not count on the canvas's own
  // object: it reports the canvas's 1080x1920 units, drawn on 540x960 pixels.
  auto* rt = ui.canvasObject->AddComponent<RectTransform>();
  EXPECT_EQ(rt->rect().size(), Vec2(1080, 1920));
  ExpectRectNear(rt->ScreenRect(), {{0, 0}, {540, 960}});
}

}  // namespace
