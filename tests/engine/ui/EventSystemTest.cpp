#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/app/PointerEvent.h"
#include "engine/ui/EventSystem.h"

namespace {

using engine::Button;
using engine::EventSystem;
using engine::PointerEvent;
using engine::Vec2;

class EventSystemTest : public ::testing::Test {
 protected:
  void Post(PointerEvent::Type type, Vec2 at, int id = 0) { ui.engine.PostPointer({type, id, at}); }
  void Down(Vec2 at, int id = 0) { Post(PointerEvent::Type::Down, at, id); }
  void Move(Vec2 at, int id = 0) { Post(PointerEvent::Type::Move, at, id); }
  void Up(Vec2 at, int id = 0) { Post(PointerEvent::Type::Up, at, id); }
  void Frame() { ui.engine.Frame(1 / 60.f); }
  void Tap(Vec2 at) {
    Down(at);
    Up(at);
    Frame();
  }
  Button* Recorded(Button* button, const std::string& name) {
    button->onClick().AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  EventSystem& events() { return ui.engine.Get<EventSystem>(); }

  uitest::UiScene ui;
  std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, AClickGoesToTheTopmostControlOnly) {
  // "back" covers the middle of the screen; "front", a later sibling, overlaps its right half;
  // "inner" is a child button inside "back"'s left half.
  Button* back = Recorded(ui.MakeButton("back", nullptr, {0, 0}, {600, 600}), "back");
  Recorded(ui.MakeButton("front", nullptr, {250, 0}, {400, 200}), "front");
  Recorded(ui.MakeButton("inner", back->gameObject(), {-200, 0}, {100, 100}), "inner");
  // A label over the front button does not hide it: texts let pointers through.
  ui.Rect("label", nullptr, {250, 0}, {400, 200})->gameObject()->AddComponent<engine::Text>();

  const struct {
    Vec2 at;
    const char* clicked;  // nullptr: nothing
  } taps[] = {
      {{540 + 100, 960}, "front"},       // where back and front overlap
      {{540 + 100, 960 + 200}, "back"},  // back only
      {{540 - 200, 960}, "inner"},       // a child is drawn above its parent
      {{540 + 400, 960}, "front"},       // front beyond back's edge
      {{100, 100}, nullptr},             // no control at all
  };
  for (const auto& t : taps) {
    SCOPED_TRACE(testing::Message() << "tap at " << t.at.x << "," << t.at.y);
    clicks.clear();
    Tap(t.at);
    EXPECT_EQ(clicks, t.clicked ? std::vector<std::string>{t.clicked} : std::vector<std::string>{});
  }

  // Sibling order is draw order: moved last, back is now above front.
  back->transform().SetAsLastSibling();
  clicks.clear();
  Tap({540 + 100, 960});
  EXPECT_EQ(clicks, std::vector<std::string>{"back"});
}

TEST_F(EventSystemTest, ANonInteractableGroupSwallowsTheClick) {
  Recorded(ui.MakeButton("play", nullptr, {0, 0}, {1080, 1920}), "play");
  engine::CanvasGroup* popup = ui.Menu("popup");
  popup->gameObject()->AddComponent<engine::Image>();  // the popup's dimmed backdrop
  Recorded(ui.MakeButton("resume", popup->gameObject(), {0, 0}, {300, 120}), "resume");

  // Fading in: not interactable yet, but it blocks pointers.
  popup->SetInteractable(false);
  Tap({540, 960});
  Tap({100, 100});
  EXPECT_TRUE(clicks.empty());

  popup->SetInteractable(true);
  Tap({540, 960});
  Tap({100, 100});  // the backdrop catches it: not a button
  EXPECT_EQ(clicks, std::vector<std::string>{"resume"});

  // A group that lets pointers through hides nothing under it.
  clicks.clear();
  popup->SetBlocksRaycasts(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, std::vector<std::string>{"play"});
}

TEST_F(EventSystemTest, AClickNeedsTheDownAndTheUpOnTheSameButton) {
  Recorded(ui.MakeButton("a", nullptr, {-300, 0}, {200, 200}), "a");
  Recorded(ui.MakeButton("b", nullptr, {300, 0}, {200, 200}), "b");
  const Vec2 a{240, 960}, b{840, 960}, empty{540, 300};

  struct Step {
    PointerEvent::Type type;
    Vec2 at;
    bool endFrame;
  };
  using T = PointerEvent::Type;
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> clicks;
  } cases[] = {
      {"down and up on a within a frame", {{T::Down, a, false}, {T::Up, a, true}}, {"a"}},
      {"down and up on a frames apart",
       {{T::Down, a, true}, {T::Move, a + Vec2(30, 0), true}, {T::Up, a + Vec2(30, 0), true}},
       {"a"}},
      {"down on a, up on b", {{T::Down, a, true}, {T::Move, b, true}, {T::Up, b, true}}, {}},
      {"down on a, up outside", {{T::Down, a, true}, {T::Up, empty, true}}, {}},
      {"down outside, up on a", {{T::Down, empty, true}, {T::Move, a, true}, {T::Up, a, true}}, {}},
      {"slide off a and back",
       {{T::Down, a, true}, {T::Move, empty, true}, {T::Up, a, true}},
       {"a"}},
      {"up without a down", {{T::Up, a, true}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clicks.clear();
    for (const Step& s : c.steps) {
      Post(s.type, s.at);
      if (s.endFrame) Frame();
    }
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(EventSystemTest, AListenerMayHideItsOwnMenu) {
  Recorded(ui.MakeButton("under", nullptr, {0, 0}, {400, 400}), "under");
  engine::CanvasGroup* menu = ui.Menu("menu");
  Button* close = ui.MakeButton("close", menu->gameObject(), {0, 0}, {200, 200});
  close->onClick().AddListener([&] {
    clicks.push_back("close");
    menu->gameObject()->SetActive(false);
  });
  Recorded(close, "after close");

  // Two taps in one frame: the first hides the menu, so the second lands on what was under it.
  Down({540, 960});
  Up({540, 960});
  Down({540, 960});
  Up({540, 960});
  Frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"close", "after close", "under"}));
  EXPECT_FALSE(menu->gameObject()->activeSelf());
}

TEST_F(EventSystemTest, AButtonDestroyedWhilePressedIsNotClicked) {
  Button* button = Recorded(ui.MakeButton("doomed", nullptr, {0, 0}, {200, 200}), "doomed");
  Down({540, 960});
  Frame();
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(button->CurrentTint(), button->pressedColor);
  ui.engine.scene().Destroy(button->gameObject());
  Frame();
  Up({540, 960});
  Frame();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, ReportsWhichPointersAreAndStartedOverTheUI) {
  ui.MakeButton("button", nullptr, {0, 0}, {200, 200});
  ui.Rect("caption", nullptr, {0, 500}, {600, 100})->gameObject()->AddComponent<engine::Text>();
  const Vec2 onButton{540, 960}, onText{540, 1460}, onNothing{540, 300};

  Down(onButton, 1);
  Down(onText, 2);
  Down(onNothing, 3);
  ui.engine.SetStepProbe([&](int step) {
    if (step != 2) return;
    // Touch input asks this while the platform events are applied, per event of the frame.
    EXPECT_TRUE(events().EventStartedOverUI(0));
    EXPECT_FALSE(events().EventStartedOverUI(1));
    EXPECT_FALSE(events().EventStartedOverUI(2));
    EXPECT_FALSE(events().EventStartedOverUI(3));
  });
  Frame();
  ui.engine.SetStepProbe(nullptr);
  EXPECT_TRUE(events().PointerStartedOverUI(1));
  EXPECT_FALSE(events().PointerStartedOverUI(2));
  EXPECT_FALSE(events().PointerStartedOverUI(3));
  EXPECT_TRUE(events().IsPointerOverUI(1));
  EXPECT_FALSE(events().IsPointerOverUI(3));
  EXPECT_FALSE(events().IsPointerOverUI(42));

  // Sliding off keeps where it started; being over follows the pointer.
  Move(onNothing, 1);
  Move(onButton, 3);
  Frame();
  EXPECT_TRUE(events().PointerStartedOverUI(1));
  EXPECT_FALSE(events().IsPointerOverUI(1));
  EXPECT_TRUE(events().IsPointerOverUI(3));
  EXPECT_FALSE(events().PointerStartedOverUI(3));
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasesAreHitFirst) {
  Recorded(ui.MakeButton("base", nullptr, {0, 0}, {200, 200}), "base");
  engine::GameObject* overlayObject = engine::GameObject::Create("Overlay");
  auto* overlay = overlayObject->AddComponent<engine::Canvas>();
  Recorded(ui.MakeButton("overlay", overlayObject, {0, 0}, {200, 200}), "overlay");

  Tap({540, 960});  // equal orders: the canvas enabled later is above
  ui.canvas->SetSortingOrder(5);
  Tap({540, 960});
  overlay->SetSortingOrder(10);
  Tap({540, 960});
  EXPECT_EQ(clicks, (std::vector<std::string>{"overlay", "base", "overlay"}));
}

}  // namespace
