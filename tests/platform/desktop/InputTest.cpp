// SDL events pushed onto SDL's own queue reach the engine as pointer events and pause notices.

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "DesktopTestWindow.h"
#include "engine/app/Application.h"
#include "engine/app/PointerEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace {

using engine::PointerEvent;
using engine::Vec2;
using Type = engine::PointerEvent::Type;

// The fields of a pointer event that the tests compare.
struct Expected {
  Type type;
  int id;
  Vec2 position;
};

// Hears the pause notices the way the game's components do.
class PauseRecorder : public engine::Component {
 public:
  // In order of arrival, true for a pause and false for a resume, so a repeated notice shows up as
  // an extra entry.
  std::vector<bool> notices;
  void OnApplicationPause(bool paused) override { notices.push_back(paused); }
};

// Fixture whose helpers queue raw SDL events. A test then either calls Pending, which reads the
// queue without running a frame, or steps the platform, which also delivers the events and notices
// to the engine.
class InputTest : public desktoptest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    recorder_ = engine::GameObject::Create("Recorder")->AddComponent<PauseRecorder>();
    platform_->Step(1.0f / 60.0f);  // let the recorder wake and drain any window events
    // Whatever the first frame reported belongs to opening the window, not to the test.
    recorder_->notices.clear();
  }

  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  // `which` names the source device; SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a
  // touch.
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    Push(desktoptest::MouseEvent(type, platform_->windowId(), x, y, which, button));
  }

  // Finger positions are fractions of the window from its top-left corner, not pixels.
  void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }

  // SDL gives no window the id 0, so 0 can mean the test's own window.
  void Window(Uint8 what, Uint32 windowId = 0) {
    Push(desktoptest::WindowEvent(windowId != 0 ? windowId : platform_->windowId(), what));
  }

  void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = platform_->windowId();
    e.key.keysym.sym = key;
    Push(e);
  }

  // The pointer events waiting for the next frame, after SDL's queue was read.
  std::vector<PointerEvent> Pending() {
    // Pumping alone leaves the events waiting in the engine, where they can be inspected; a full
    // step would hand them on and empty the list.
    platform_->PumpEvents();
    return engine_->pendingPointers();
  }

  void ExpectPointers(const std::vector<PointerEvent>& got, const std::vector<Expected>& want) {
    // Has to be fatal: the loop below indexes `got` by the length of `want`.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].type, want[i].type) << "event " << i;
      EXPECT_EQ(got[i].pointerId, want[i].id) << "event " << i;
      EXPECT_FLOAT_EQ(got[i].position.x, want[i].position.x) << "event " << i;
      EXPECT_FLOAT_EQ(got[i].position.y, want[i].position.y) << "event " << i;
    }
  }

  // Mouse pixel (x, y from the top-left) in the engine's screen pixels.
  Vec2 Screen(int x, int y) const {
    // The half puts the point at the pixel's centre: in a window 800 high, pixel (10, 0) becomes
    // (10.5, 799.5).
    return {static_cast<float>(x) + 0.5f,
            static_cast<float>(height()) - (static_cast<float>(y) + 0.5f)};
  }

  PauseRecorder* recorder_ = nullptr;
};

// Six events go in and three come out: motion counts only between the left button's press and
// release, and the right button neither adds a pointer nor ends the drag.
TEST_F(InputTest, LeftButtonPressDragAndReleaseArePointerZeroWithYUp) {
  Mouse(SDL_MOUSEMOTION, 10, 10);  // no button held: not a pointer
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  Mouse(SDL_MOUSEMOTION, 150, 260);
  Mouse(SDL_MOUSEBUTTONDOWN, 150, 260, 0, SDL_BUTTON_RIGHT);  // other buttons are not pointers
  Mouse(SDL_MOUSEBUTTONUP, 160, 270);
  Mouse(SDL_MOUSEMOTION, 170, 280);
  ExpectPointers(Pending(), {{Type::Down, 0, Screen(100, 200)},
                             {Type::Move, 0, Screen(150, 260)},
                             {Type::Up, 0, Screen(160, 270)}});
  EXPECT_FLOAT_EQ(Screen(0, height() - 1).y, 0.5f) << "the bottom row sits at y = 0.5";

  // The frame hands them to the engine's input and empties the queue.
  platform_->Step(1.0f / 60.0f);
  EXPECT_TRUE(engine_->pendingPointers().empty());
}

// Fingers 77 and 78 get ids 1 and 2. Lifting 77 frees id 1, which 79 then takes, while 78 keeps 2.
// Only y is flipped, so 0.25 from the top becomes 0.75 of the height; no half pixel is added, as
// fractions have no pixel centre.
TEST_F(InputTest, FingersArePointersFromOneWithIdsReusedAfterUp) {
  Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
  Finger(SDL_FINGERDOWN, 78, 0.75f, 0.25f);
  Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
  Finger(SDL_FINGERUP, 77, 0.5f, 0.75f);
  Finger(SDL_FINGERDOWN, 79, 0.0f, 1.0f);    // takes the id finger 77 gave back
  Finger(SDL_FINGERMOTION, 80, 0.3f, 0.3f);  // never went down
  const float w = static_cast<float>(width());
  const float h = static_cast<float>(height());
  ExpectPointers(Pending(), {{Type::Down, 1, {0.25f * w, 0.5f * h}},
                             {Type::Down, 2, {0.75f * w, 0.75f * h}},
                             {Type::Move, 1, {0.5f * w, 0.5f * h}},
                             {Type::Up, 1, {0.5f * w, 0.25f * h}},
                             {Type::Down, 1, {0, 0}}});
}

// SDL can turn touches into mouse events and the reverse, marking each with a special device id.
// Both kinds are dropped, otherwise one press would arrive as two pointers.
TEST_F(InputTest, EventsThatSdlMadeUpFromOtherDevicesAreNotDeliveredTwice) {
  Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID);
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = SDL_MOUSE_TOUCHID;
  e.tfinger.fingerId = 1;
  Push(e);
  EXPECT_TRUE(Pending().empty());
}

// The game is in the background while the window is minimised or unfocused, and the two causes are
// tracked separately. In "minimised while unfocused", losing focus posts the pause, minimising and
// restoring add nothing, and only the returning focus posts the resume.
TEST_F(InputTest, BackgroundChangesPostOnePauseNoticeEach) {
  struct Case {
    const char* name;
    std::vector<Uint8> windowEvents;  // SDL_WINDOWEVENT_...
    std::vector<bool> notices;
  } const cases[] = {
      {"minimise", {SDL_WINDOWEVENT_MINIMIZED}, {true}},
      {"minimise and restore",
       {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
       {true, false}},
      {"focus lost twice", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST}, {true}},
      {"focus lost and back",
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
       {true, false}},
      {"minimised while unfocused",
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
        SDL_WINDOWEVENT_FOCUS_GAINED},
       {true, false}},
      {"restored but still unfocused",
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
       {true}},
  };
  for (const Case& c : cases) {
    OpenWindow(desktoptest::HiddenWindow());  // a fresh window in the foreground
    recorder_->notices.clear();
    for (Uint8 what : c.windowEvents) Window(what);
    platform_->Step(1.0f / 60.0f);
    EXPECT_EQ(recorder_->notices, c.notices) << c.name;
    // Notices alternate starting with a pause, so an odd count means the last one was a pause: one
    // notice leaves the game paused, two leave it running.
    EXPECT_EQ(engine::Application::isPaused(), c.notices.size() % 2 == 1) << c.name;
  }
}

// Esc is the back key, for the game to give a meaning to; it does not send the game to the
// background, so the clicks that follow it still arrive.
TEST_F(InputTest, EscIsTheBackKeyAndLeavesTheGameInTheForeground) {
  Key(SDLK_ESCAPE);
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  Mouse(SDL_MOUSEBUTTONUP, 100, 200);
  Key(SDLK_ESCAPE);
  ExpectPointers(Pending(), {{Type::Down, 0, Screen(100, 200)}, {Type::Up, 0, Screen(100, 200)}});
  // Presses are counted, not merged into a flag, so both show although they were read together.
  EXPECT_EQ(engine_->pendingBackPresses(), 2);
  platform_->Step(1.0f / 60.0f);
  EXPECT_TRUE(recorder_->notices.empty());
  EXPECT_FALSE(engine::Application::isPaused());
  EXPECT_FALSE(platform_->input().inBackground());
  EXPECT_EQ(engine_->pendingBackPresses(), 0) << "the frame handed them on";
}

TEST_F(InputTest, AnotherWindowsEventsChangeNothing) {
  // An id that differs from this window's own, as an event for some other window would carry.
  Window(SDL_WINDOWEVENT_MINIMIZED, platform_->windowId() + 1000);
  Window(SDL_WINDOWEVENT_FOCUS_LOST, platform_->windowId() + 1000);
  platform_->Step(1.0f / 60.0f);
  EXPECT_TRUE(recorder_->notices.empty());
}

// Losing focus ends each held pointer with an Up at its last known place: the mouse at (120, 130),
// where it was dragged, and the finger where it went down. Without those, the game would go on
// believing they were pressed. Presses made in the background produce no pointer events.
TEST_F(InputTest, GoingToTheBackgroundLiftsHeldPointersAndHoldsNewOnes) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  Mouse(SDL_MOUSEMOTION, 120, 130);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);  // a click while in the background
  Mouse(SDL_MOUSEBUTTONUP, 10, 10);
  Finger(SDL_FINGERDOWN, 6, 0.1f, 0.1f);
  const float w = static_cast<float>(width());
  const float h = static_cast<float>(height());
  ExpectPointers(Pending(), {{Type::Down, 0, Screen(100, 100)},
                             {Type::Down, 1, {0.5f * w, 0.5f * h}},
                             {Type::Move, 0, Screen(120, 130)},
                             {Type::Up, 0, Screen(120, 130)},
                             {Type::Up, 1, {0.5f * w, 0.5f * h}}});
  // Finger 6 went down in the background and is still down, yet it must not count as held.
  EXPECT_EQ(platform_->input().heldPointers(), 0);

  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  // Brings the game back to the foreground and clears the five events above, so the next check
  // sees just the new press.
  platform_->Step(1.0f / 60.0f);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  ExpectPointers(Pending(), {{Type::Down, 0, Screen(10, 10)}});
}

TEST_F(InputTest, ClosingTheWindowEndsTheRun) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  // The quit is noticed during the first frame, which still counts, hence one frame. The limit of
  // 100 keeps the test from running forever if the quit were missed.
  const platform::RunResult run = platform_->Run({.maxFrames = 100});
  EXPECT_TRUE(run.windowClosed);
  EXPECT_EQ(run.frames, 1);
}

}  // namespace
