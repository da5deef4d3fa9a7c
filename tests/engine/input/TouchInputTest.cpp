/*
 * Feeds pointer events to the engine, runs frames and compares the handler calls with expected
 * lines of text. Events wait for the next frame. There a finger gets one update, sent before its
 * up if it lifts and otherwise after the frame's events. One fixture subscribes a recorder; a
 * second adds a canvas with a button and counts clicks apart from the recorder, showing which side
 * took a touch. The last test builds its engine by hand because it needs a time with no handler at
 * all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/BackKey.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/GameObject.h"
#include "engine/support/EngineWith.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using TestEngine =
    testing_support::EngineWith<engine::EventSystem, engine::TouchInput, engine::BackKey>;

using engine::Finger;
using engine::TouchInput;
using engine::Vec2;

// Writes what it hears as "down 0 (10,20) d(0,0)" lines.
struct Recorder {
  std::vector<std::string> lines;
  // Whole fingers are kept as well, because the text lines leave out age, start position and
  // isDown.
  std::vector<Finger> updates;

  void Note(const char* what, const Finger& f) {
    std::ostringstream s;
    s << what << " " << f.index << " (" << f.screenPosition.x << "," << f.screenPosition.y << ") d("
      << f.screenDelta.x << "," << f.screenDelta.y << ")";
    lines.push_back(s.str());
  }
  void OnDown(const Finger& f) { Note("down", f); }
  void OnUpdate(const Finger& f) {
    Note("update", f);
    updates.push_back(f);
  }
  void OnUp(const Finger& f) { Note("up", f); }

  void Subscribe(TouchInput& input) {
    input.AddFingerDown(TouchInput::Handler::Bind<&Recorder::OnDown>(this));
    input.AddFingerUpdate(TouchInput::Handler::Bind<&Recorder::OnUpdate>(this));
    input.AddFingerUp(TouchInput::Handler::Bind<&Recorder::OnUp>(this));
  }
  // The swap empties the log, so each call returns only what was heard since the previous one. The
  // updates vector is left alone and has to be cleared by hand.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }
};

class TouchInputTest : public ::testing::Test {
 protected:
  TouchInputTest() : input(engine.Get<TouchInput>()) { recorder.Subscribe(input); }
  void Frame() { engine.Frame(1 / 60.f); }

  // Declared before input, because the constructor fetches that reference from the engine and
  // members are built in declaration order.
  TestEngine engine;
  TouchInput& input;
  Recorder recorder;
};

using Lines = std::vector<std::string>;

TEST_F(TouchInputTest, FingerDownUpdatesAndUpWithDeltasOverFrames) {
  struct FrameCase {
    std::vector<engine::PointerEvent> events;
    Lines heard;
  };
  using T = engine::PointerEvent::Type;
  // The rows run in order on one engine, so each starts from the finger state the row above left
  // behind. In the fifth row the finger goes from (160,190) through (170,190) to (175,195): the
  // update carries the whole (15,5), and the up that follows has nothing left to report.
  const FrameCase frames[] = {
      {{{T::Down, 0, {100, 200}}}, {"down 0 (100,200) d(0,0)", "update 0 (100,200) d(0,0)"}},
      {{{T::Move, 0, {130, 180}}}, {"update 0 (130,180) d(30,-20)"}},
      // Two moves in one frame add up to one update.
      {{{T::Move, 0, {140, 180}}, {T::Move, 0, {160, 190}}}, {"update 0 (160,190) d(30,10)"}},
      {{}, {"update 0 (160,190) d(0,0)"}},
      {{{T::Move, 0, {170, 190}}, {T::Up, 0, {175, 195}}},
       {"update 0 (175,195) d(15,5)", "up 0 (175,195) d(0,0)"}},
      {{}, {}},
      // A tap within one frame still gets its update.
      {{{T::Down, 0, {500, 500}}, {T::Up, 0, {510, 500}}},
       {"down 0 (500,500) d(0,0)", "update 0 (510,500) d(10,0)", "up 0 (510,500) d(0,0)"}},
      // Events for a pointer that is not down (a hovering mouse) are ignored.
      {{{T::Move, 0, {1, 1}}, {T::Up, 0, {1, 1}}}, {}},
  };
  int n = 0;
  for (const FrameCase& f : frames) {
    SCOPED_TRACE("frame " + std::to_string(++n));
    for (const auto& e : f.events) engine.PostPointer(e);
    Frame();
    EXPECT_EQ(recorder.Take(), f.heard);
  }
}

TEST_F(TouchInputTest, ARestingFingerKeepsSendingUpdatesWithNoDelta) {
  TouchInput::InjectDown(3, {400, 900});
  Frame();
  TouchInput::InjectMove(3, {460, 900});
  Frame();
  // Drops the updates from the down and move frames, leaving just the resting ones to be counted.
  recorder.updates.clear();
  for (int i = 0; i < 5; ++i) Frame();
  ASSERT_EQ(recorder.updates.size(), 5u);
  float lastAge = -1;
  for (const Finger& f : recorder.updates) {
    EXPECT_EQ(f.screenDelta, Vec2(0, 0));
    EXPECT_EQ(f.screenPosition, Vec2(460, 900));
    EXPECT_EQ(f.startScreenPosition, Vec2(400, 900));
    EXPECT_TRUE(f.isDown);
    EXPECT_GT(f.age, lastAge);  // real time since it went down
    lastAge = f.age;
  }
  // The age is 0 in the down frame and 1/60 in the move frame; five resting frames bring it to
  // 6/60.
  EXPECT_NEAR(lastAge, 6 / 60.f, 1e-4f);
  ASSERT_EQ(input.fingers().size(), 1u);
  EXPECT_EQ(input.fingers()[0].index, 3);
}

TEST_F(TouchInputTest, SingleFingerModeDropsASecondFingerUntilTheFirstIsUp) {
  engine::Application::SetMultiTouchEnabled(false);
  TouchInput::InjectDown(0, {100, 100});
  Frame();
  // Finger 0 is still held, so this down is dropped, and with it the move and up of finger 1 in
  // the next frame.
  TouchInput::InjectDown(1, {900, 900});
  TouchInput::InjectMove(0, {110, 100});
  Frame();
  TouchInput::InjectMove(1, {950, 900});
  TouchInput::InjectUp(1, {950, 900});
  Frame();
  EXPECT_EQ(recorder.Take(), (Lines{"down 0 (100,100) d(0,0)", "update 0 (100,100) d(0,0)",
                                    "update 0 (110,100) d(10,0)", "update 0 (110,100) d(0,0)"}));
  EXPECT_EQ(input.fingers().size(), 1u);

  // Once the first finger is up, the next one to go down is delivered.
  TouchInput::InjectUp(0, {110, 100});
  // Queued after the up of finger 0, so no finger is held when this down is read and both fit in
  // one frame.
  TouchInput::InjectDown(1, {700, 700});
  Frame();
  EXPECT_EQ(recorder.Take(), (Lines{"update 0 (110,100) d(0,0)", "up 0 (110,100) d(0,0)",
                                    "down 1 (700,700) d(0,0)", "update 1 (700,700) d(0,0)"}));
}

TEST_F(TouchInputTest, MultiTouchDeliversEveryFingerUpdatedInTheOrderTheyWentDown) {
  engine::Application::SetMultiTouchEnabled(true);
  // The higher index goes down first on purpose: an order by index would put finger 2 ahead of 5
  // and fail the check.
  TouchInput::InjectDown(5, {100, 100});
  TouchInput::InjectDown(2, {900, 900});
  Frame();
  TouchInput::InjectMove(2, {880, 900});
  Frame();
  EXPECT_EQ(recorder.Take(), (Lines{"down 5 (100,100) d(0,0)", "down 2 (900,900) d(0,0)",
                                    "update 5 (100,100) d(0,0)", "update 2 (900,900) d(0,0)",
                                    "update 5 (100,100) d(0,0)", "update 2 (880,900) d(-20,0)"}));
}

TEST_F(TouchInputTest, ASecondDownWithoutAnUpEndsTheFirstTouch) {
  // Has to exist before the second down is applied, or its message would not be captured.
  engine::LogCapture log;
  TouchInput::InjectDown(0, {100, 100});
  Frame();
  recorder.Take();
  TouchInput::InjectDown(0, {600, 600});
  Frame();
  // The old touch ends at its own last position, and the new one starts with no delta, so handlers
  // never see a jump of (500,500).
  EXPECT_EQ(recorder.Take(), (Lines{"update 0 (100,100) d(0,0)", "up 0 (100,100) d(0,0)",
                                    "down 0 (600,600) d(0,0)", "update 0 (600,600) d(0,0)"}));
  EXPECT_TRUE(log.Contains("went down again"));
}

// Removes another recorder's handler from inside its own call, which changes the handler list
// while it is being walked.
struct Unsubscriber {
  TouchInput* input = nullptr;
  Recorder* other = nullptr;
  int calls = 0;
  void OnDown(const Finger&) {
    ++calls;
    input->RemoveFingerDown(TouchInput::Handler::Bind<&Recorder::OnDown>(other));
  }
};

TEST_F(TouchInputTest, HandlersAreAddedOnceAndRemovedByAnEqualDelegate) {
  // The fixture's constructor has already added this very delegate, so the add reports false.
  EXPECT_FALSE(input.AddFingerDown(TouchInput::Handler::Bind<&Recorder::OnDown>(&recorder)));
  TouchInput::InjectDown(0, {1, 1});
  Frame();
  EXPECT_EQ(recorder.Take().size(), 2u);  // one down, one update: the second add was ignored

  // A handler that removes a later one in the same pass: the removed one is not called.
  Recorder second;
  input.RemoveFingerDown(TouchInput::Handler::Bind<&Recorder::OnDown>(&recorder));
  Unsubscriber unsubscriber{&input, &second};
  // Must be added ahead of the recorder it removes; handlers run in the order of adding, and the
  // other way round the second one would already have been called.
  input.AddFingerDown(TouchInput::Handler::Bind<&Unsubscriber::OnDown>(&unsubscriber));
  input.AddFingerDown(TouchInput::Handler::Bind<&Recorder::OnDown>(&second));
  // Finger 0 is still held, so a new index makes this a second finger, which needs multi-touch to
  // be on.
  TouchInput::InjectDown(1, {2, 2});
  Frame();
  EXPECT_EQ(unsubscriber.calls, 1);
  EXPECT_TRUE(second.lines.empty());
  EXPECT_FALSE(input.RemoveFingerDown(TouchInput::Handler::Bind<&Recorder::OnDown>(&second)));
}

// ---- Touches and the UI ----

class TouchOverUiTest : public TouchInputTest {
 protected:
  // The button's centre is (540,360), the point the tests press. They use (540,1200) as the play
  // area, 780 units beyond the button's edge at y 420.
  TouchOverUiTest() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::GameObject::Create("start", &canvas->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({300, 120});
    rt->SetAnchoredPosition({0, -600});  // canvas x 390..690, y 300..420
    go->AddComponent<engine::Image>();
    button = go->AddComponent<engine::Button>();
    button->onClick().AddListener([this] { ++clicks; });
  }

  engine::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(TouchOverUiTest, AFingerThatStartsOnAButtonClicksItAndIsNotDeliveredToGameplay) {
  // Only queues the touch; the click itself happens in the frame that follows.
  ASSERT_TRUE(TouchInput::ClickButton(*button, 4));
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(recorder.Take().empty());

  // Held on the button and slid off it: still not gameplay's, and no click on the way.
  TouchInput::InjectDown(4, {540, 360});
  Frame();
  TouchInput::InjectMove(4, {540, 1200});
  Frame();
  // The finger is tracked although no handler hears of it. The flag tells where it started, so it
  // stays true after the slide off the button.
  ASSERT_EQ(input.fingers().size(), 1u);
  EXPECT_TRUE(input.fingers()[0].startedOverGui);
  TouchInput::InjectUp(4, {540, 1200});
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(recorder.Take().empty());

  // A finger that starts on the play area is gameplay's, even when it slides over the button.
  TouchInput::InjectDown(4, {540, 1200});
  Frame();
  TouchInput::InjectMove(4, {540, 360});
  // Lifting over the button is no click, because the press did not begin there.
  TouchInput::InjectUp(4, {540, 360});
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(recorder.Take(), (Lines{"down 4 (540,1200) d(0,0)", "update 4 (540,1200) d(0,0)",
                                    "update 4 (540,360) d(0,-840)", "up 4 (540,360) d(0,0)"}));
}

TEST_F(TouchOverUiTest, WithTheFilterOffFingersOnTheUiReachGameplayMarked) {
  // With the filter off, handlers hear UI touches too and have to look at startedOverGui to tell
  // them apart.
  input.SetIgnoreStartedOverGui(false);
  TouchInput::InjectTap(
      0, button->gameObject()->GetComponent<engine::RectTransform>()->ScreenCenter());
  TouchInput::InjectTap(1, {540, 1500});
  std::vector<bool> overGui;
  struct Marks {
    std::vector<bool>* out;
    void OnDown(const Finger& f) { out->push_back(f.startedOverGui); }
  } marks{&overGui};
  input.AddFingerDown(TouchInput::Handler::Bind<&Marks::OnDown>(&marks));
  Frame();
  // The button still gets its click: the filter decides what handlers hear, not what the UI
  // receives.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(overGui, (std::vector<bool>{true, false}));
}

TEST_F(TouchOverUiTest, ClickButtonFindsTheButtonAtEveryScreenScale) {
  engine::Screen::SetSize(540, 960);
  TouchInput::ClickButton(*button);
  Frame();
  EXPECT_EQ(clicks, 1);

  engine::GameObject* loose = engine::GameObject::Create("no rect");
  // Without a RectTransform there is no place to aim at, so ClickButton returns false and must
  // leave no pointer event queued for a later frame.
  auto* bare = loose->AddComponent<engine::Button>();
  EXPECT_FALSE(TouchInput::ClickButton(*bare));
  EXPECT_TRUE(engine.pendingPointers().empty());
}

// Pointers count from the first handler on; from then on the input keeps reading them, heard
// or not. Frame by frame, as in the table of TouchInput.h.
TEST(TouchInputStartTest, PointersCountFromTheFirstHandlerOn) {
  // The shared fixture is not used here, as it subscribes in its constructor and would leave no
  // frame without a handler.
  TestEngine engine;
  TouchInput& input = engine.Get<TouchInput>();
  Recorder recorder;
  struct Frame {
    const char* what;
    std::function<void()> before;  // events and handlers for this frame
    Lines heard;
    std::size_t fingersDown;
  };
  // Each row depends on the ones before it, so they cannot be reordered or run alone.
  const Frame frames[] = {
      {"1: a down before anyone listens passes by",
       [] {
         TouchInput::InjectDown(0, {10, 20});
       },
       {},
       0},
      {"2: the first handler; the finger never went down here",
       [&] {
         // Subscribing now does not bring back the down of frame 1, so this move belongs to no
         // known finger.
         recorder.Subscribe(input);
         TouchInput::InjectMove(0, {30, 20});
       },
       {},
       0},
      {"3: its up is nobody's",
       [] {
         TouchInput::InjectUp(0, {30, 20});
       },
       {},
       0},
      {"4: a new touch is heard",
       [] {
         TouchInput::InjectDown(0, {50, 60});
       },
       {"down 0 (50,60) d(0,0)", "update 0 (50,60) d(0,0)"},
       1},
      {"5: with every handler gone the finger is still down",
       [&] {
         input.RemoveFingerDown(TouchInput::Handler::Bind<&Recorder::OnDown>(&recorder));
         input.RemoveFingerUpdate(TouchInput::Handler::Bind<&Recorder::OnUpdate>(&recorder));
         input.RemoveFingerUp(TouchInput::Handler::Bind<&Recorder::OnUp>(&recorder));
         TouchInput::InjectMove(0, {70, 60});
       },
       {},
       1},
      {"6: and a handler added again hears it move on",
       [&] {
         recorder.Subscribe(input);
         // The delta is 10, from 70 to 80, and not 30 from the last position heard, because frame
         // 5 read its move with nobody listening.
         TouchInput::InjectMove(0, {80, 60});
       },
       {"update 0 (80,60) d(10,0)"},
       1},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.what);
    f.before();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(recorder.Take(), f.heard);
    // Checked apart from the lines heard, since in row 5 a finger is down while nothing is
    // reported.
    EXPECT_EQ(input.fingers().size(), f.fingersDown);
  }
}

}  // namespace
