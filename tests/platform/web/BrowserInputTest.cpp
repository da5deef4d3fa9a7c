// The page's mouse, touches and visibility as the engine's pointer events and pause notices.

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "platform/web/BrowserInput.h"
#include "support/GameEngine.h"

namespace {

using engine::PointerEvent;
using platform::BrowserInput;
using platform::CanvasGeometry;
using Type = PointerEvent::Type;

// A 540x960 CSS canvas drawn at twice that (a device pixel ratio of 2).
const CanvasGeometry kCanvas{540, 960, 1080, 1920};

// Only these fields are compared, and want-lists can be written as plain braces, in the order
// type, pointer, x, y.
struct Seen {
  Type type;
  int pointerId;
  float x;
  float y;
};

// Each test gets its own engine and input. The input is bound to the engine by reference, so
// engine_ must stay declared first: members are built in order and destroyed in reverse.
class BrowserInputTest : public testing::Test {
 protected:
  std::vector<Seen> Pointers() const {
    std::vector<Seen> out;
    // Reads the queue without running a frame, so what one test sent is still there in order. A
    // test that wants the list must ask for it before it calls Frame.
    for (const PointerEvent& e : engine_.pendingPointers()) {
      out.push_back({e.type, e.pointerId, e.position.x, e.position.y});
    }
    return out;
  }

  testing_support::GameEngine engine_;
  BrowserInput input_{engine_};
};

void ExpectPointers(const std::vector<Seen>& got, const std::vector<Seen>& want) {
  // The sizes are asserted first because the loop indexes both lists by the length of `got`.
  // ASSERT_EQ leaves only this helper, not the test that called it.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].type, want[i].type) << "event " << i;
    EXPECT_EQ(got[i].pointerId, want[i].pointerId) << "event " << i;
    EXPECT_FLOAT_EQ(got[i].x, want[i].x) << "event " << i;
    EXPECT_FLOAT_EQ(got[i].y, want[i].y) << "event " << i;
  }
}

TEST(BrowserInputGeometryTest, CssPositionsBecomePixelCentresFromTheBottomLeft) {
  struct Case {
    CanvasGeometry canvas;
    double x, y;
    float px, py;
  };
  const Case cases[] = {
      {{540, 960, 540, 960}, 0, 0, 0.5f, 959.5f},              // top-left pixel
      {{540, 960, 540, 960}, 539, 959, 539.5f, 0.5f},          // bottom-right pixel
      {{540, 960, 1080, 1920}, 10, 20, 20.5f, 1879.5f},        // ratio 2
      {{540, 960, 1080, 1920}, 10.75, 20.25, 21.5f, 1879.5f},  // a touch between CSS pixels
      {{0, 0, 100, 100}, 3, 4, 3.5f, 95.5f},                   // not laid out: taken as pixels
  };
  for (const Case& c : cases) {
    // The position is scaled to canvas pixels, cut down to a whole pixel, moved to its centre, and
    // y is flipped. For 10.75, 20.25 at ratio 2: x is 21.5, pixel 21, centre 21.5; y is 40.5,
    // pixel 40, centre 40.5, and 1920 - 40.5 = 1879.5.
    const engine::Vec2 p = BrowserInput::ToScreen(c.x, c.y, c.canvas);
    EXPECT_FLOAT_EQ(p.x, c.px) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(p.y, c.py) << c.x << "," << c.y;
  }
}

TEST_F(BrowserInputTest, TheMainMouseButtonIsPointerZeroAndMovesOnlyWhileHeld) {
  input_.MouseMove(10, 10, kCanvas);     // not held: nothing
  input_.MouseDown(2, 10, 10, kCanvas);  // another button: nothing
  input_.MouseDown(0, 10, 10, kCanvas);
  input_.MouseDown(0, 12, 12, kCanvas);  // already down
  input_.MouseMove(20, 10, kCanvas);
  input_.MouseUp(2, 20, 10, kCanvas);
  input_.MouseUp(0, 30, 10, kCanvas);
  input_.MouseMove(40, 10, kCanvas);
  // The release carries its own position, 30 * 2 + 0.5 = 60.5, not that of the last move. The
  // second press at 12, 12 would show as 24.5 if it were let through.
  ExpectPointers(Pointers(), {{Type::Down, 0, 20.5f, 1899.5f},
                              {Type::Move, 0, 40.5f, 1899.5f},
                              {Type::Up, 0, 60.5f, 1899.5f}});
  EXPECT_EQ(input_.heldPointers(), 0);
}

TEST_F(BrowserInputTest, TouchesTakeTheLowestFreePointerFromOneAndFreeItWhenLifted) {
  // The browser's touch ids 7 and 9 become pointers 1 and 2; zero stays with the mouse even when
  // no button is held.
  input_.TouchStart(7, 0, 0, kCanvas);
  input_.TouchStart(9, 1, 0, kCanvas);
  input_.TouchStart(7, 5, 5, kCanvas);  // a repeat of a held touch carries nothing
  input_.TouchEnd(7, 2, 0, kCanvas);
  input_.TouchStart(11, 3, 0, kCanvas);  // pointer 1 is free again
  input_.TouchMove(9, 4, 0, kCanvas);
  input_.TouchMove(42, 4, 0, kCanvas);  // never started: nothing
  // Touches 9 and 11 are still down. The repeat of 7 took no second pointer, and the unknown 42
  // took none at all.
  EXPECT_EQ(input_.heldPointers(), 2);
  ExpectPointers(Pointers(), {{Type::Down, 1, 0.5f, 1919.5f},
                              {Type::Down, 2, 2.5f, 1919.5f},
                              {Type::Up, 1, 4.5f, 1919.5f},
                              {Type::Down, 1, 6.5f, 1919.5f},
                              {Type::Move, 2, 8.5f, 1919.5f}});
}

TEST_F(BrowserInputTest, AHiddenPageLiftsEveryPointerPausesAndTakesNoneUntilVisible) {
  input_.MouseDown(0, 10, 10, kCanvas);
  input_.TouchStart(3, 20, 20, kCanvas);
  // Hiding sends an Up for each held pointer at the place it was last seen, which is why the Ups
  // below repeat the positions of the Downs. The return value says whether the state changed.
  EXPECT_TRUE(input_.SetPageHidden(true));
  EXPECT_FALSE(input_.SetPageHidden(true));  // no second notice
  input_.TouchStart(4, 30, 30, kCanvas);
  input_.MouseDown(0, 30, 30, kCanvas);
  ExpectPointers(Pointers(), {{Type::Down, 0, 20.5f, 1899.5f},
                              {Type::Down, 1, 40.5f, 1879.5f},
                              {Type::Up, 0, 20.5f, 1899.5f},
                              {Type::Up, 1, 40.5f, 1879.5f}});
  EXPECT_TRUE(input_.inBackground());

  // The pause state is read after a frame has run, here and again after the page comes back.
  engine_.Frame(1.0f / 60.0f);
  EXPECT_TRUE(engine::Application::isPaused());
  EXPECT_TRUE(input_.SetPageHidden(false));
  // Touch 4 was refused while hidden, so this start is a new one. A count of 1 also shows that the
  // mouse and touch 3 did not come back with the page.
  input_.TouchStart(4, 30, 30, kCanvas);
  EXPECT_EQ(input_.heldPointers(), 1);
  engine_.Frame(1.0f / 60.0f);
  EXPECT_FALSE(engine::Application::isPaused());
}

TEST(BrowserInputKeyTest, EscapeIsTheBackKeyOncePerPressAndNotWhileHidden) {
  struct Case {
    const char* key;
    bool repeat;
    bool hidden;
    int backPresses;
  } cases[] = {
      {"Escape", false, false, 1},
      {"Escape", true, false, 0},  // held down: the first press was the one
      {"Escape", false, true, 0},  // another tab is in front
      {"Enter", false, false, 0},
      {"Esc", false, false, 0},
  };
  for (const Case& c : cases) {
    // A new engine for each case, so that the count of back presses starts from zero.
    testing_support::GameEngine engine;
    BrowserInput input(engine);
    input.SetPageHidden(c.hidden);
    // The return value tells whether the key was taken as the back key, and it has to agree with
    // what the engine was given.
    EXPECT_EQ(input.KeyDown(c.key, c.repeat), c.backPresses > 0) << c.key;
    EXPECT_EQ(engine.pendingBackPresses(), c.backPresses) << c.key;
  }
}

}  // namespace
