/*
 * Exercises the update pass, the pause pass and the delayed calls of Mono by stepping a test
 * engine frame by frame. Clients write their names into one journal held by the fixture, so a test
 * registers listeners, runs frames and compares the order of calls. Delayed calls are judged by
 * the frame, or the game time, in which their action runs; some are asked for by components inside
 * their own callbacks. The last test destroys the object behind Mono and checks that later
 * requests are dropped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/GameServices.h"
#include "game/core/Mono.h"
#include "game/core/MonoService.h"
#include "game/core/ServiceLocator.h"
#include "support/GameEngine.h"

namespace {

using game::IMono;
using game::Mono;

// A plain object with per-frame and pause listeners, as a controller or service would have.
struct Client {
  std::string name;
  std::vector<std::string>* journal = nullptr;
  std::function<void()> onUpdate;

  // The name is written before onUpdate runs, so a client that throws or removes itself still
  // shows in the journal.
  void Tick() {
    journal->push_back(name);
    if (onUpdate) onUpdate();
  }
  void OtherTick() { journal->push_back(name + ".other"); }
  void Paused(bool paused) { journal->push_back(name + (paused ? " paused" : " resumed")); }

  // Two listeners bound to the same object and method compare equal, so a test can remove one by
  // building it again. A listener refers to its Client by address, so the Client must stay where
  // it is while registered.
  IMono::UpdateListener Update() { return IMono::UpdateListener::Bind<&Client::Tick>(this); }
  IMono::UpdateListener Other() { return IMono::UpdateListener::Bind<&Client::OtherTick>(this); }
  IMono::PauseListener Pause() { return IMono::PauseListener::Bind<&Client::Paused>(this); }
};

class MonoTest : public testing::Test {
 protected:
  // engine_ is already built when this body runs, and Mono is looked up only after the services
  // have been initialised.
  MonoTest() {
    game::GameServices::Initialize();
    mono_ = &game::ServiceLocator::GetService<Mono>();
  }
  Client Make(std::string name) { return Client{std::move(name), &journal_, {}}; }
  // Sixty of these frames make one second of unscaled time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(1 / 60.0f);
  }
  // Leaves the journal empty, so the next expectation sees only the calls made since this one.
  std::vector<std::string> TakeJournal() { return std::exchange(journal_, {}); }

  testing_support::GameEngine engine_;
  Mono* mono_ = nullptr;
  std::vector<std::string> journal_;
};

using Journal = std::vector<std::string>;

// ---- Update pass ----

TEST_F(MonoTest, UpdateListenersRunOnceAFrameInRegistrationOrder) {
  Client a = Make("a"), b = Make("b");
  mono_->AddUpdateListener(b.Update());
  mono_->AddUpdateListener(a.Update());
  mono_->AddUpdateListener(b.Update());  // already there: ignored
  mono_->AddUpdateListener(a.Other());   // same owner, other method: a listener of its own

  Frames(2);
  EXPECT_EQ(TakeJournal(), (Journal{"b", "a", "a.other", "b", "a", "a.other"}));
}

TEST_F(MonoTest, RemovingTakesOutOnlyTheEqualListener) {
  Client a = Make("a"), b = Make("b");
  mono_->AddUpdateListener(a.Update());
  mono_->AddUpdateListener(a.Other());
  mono_->RemoveUpdateListener(a.Update());
  mono_->RemoveUpdateListener(b.Update());  // never added: nothing

  Frames(1);
  EXPECT_EQ(TakeJournal(), (Journal{"a.other"}));
}

TEST_F(MonoTest, AListenerThatRemovesItselfRunsThisPassButNotTheNext) {
  Client a = Make("a"), b = Make("b");
  a.onUpdate = [&] { mono_->RemoveUpdateListener(a.Update()); };
  mono_->AddUpdateListener(a.Update());
  mono_->AddUpdateListener(b.Update());

  Frames(1);
  EXPECT_EQ(TakeJournal(), (Journal{"a", "b"}));
  Frames(1);
  EXPECT_EQ(TakeJournal(), (Journal{"b"}));
}

TEST_F(MonoTest, AListenerRemovedByAnEarlierOneStillRunsInThatPass) {
  Client a = Make("a"), b = Make("b");
  a.onUpdate = [&] { mono_->RemoveUpdateListener(b.Update()); };
  mono_->AddUpdateListener(a.Update());
  mono_->AddUpdateListener(b.Update());

  // In frame 1 a removes b before b's turn, yet b still runs because the pass keeps the listeners
  // it began with. Frame 2 calls a alone.
  Frames(2);
  EXPECT_EQ(TakeJournal(), (Journal{"a", "b", "a"}));
}

TEST_F(MonoTest, AListenerAddedDuringAPassFirstRunsInTheNextFrame) {
  Client a = Make("a"), late = Make("late");
  a.onUpdate = [&] { mono_->AddUpdateListener(late.Update()); };
  mono_->AddUpdateListener(a.Update());

  Frames(1);
  EXPECT_EQ(TakeJournal(), (Journal{"a"}));
  // late runs now because of the request made in the first frame; a's repeated request adds no
  // second call to this pass.
  Frames(1);
  EXPECT_EQ(TakeJournal(), (Journal{"a", "late"}));
}

TEST_F(MonoTest, AnErrorInAListenerEndsThatPassOnly) {
  Client a = Make("a"), thrower = Make("thrower"), c = Make("c");
  thrower.onUpdate = [] { throw std::runtime_error("listener broke"); };
  mono_->AddUpdateListener(a.Update());
  mono_->AddUpdateListener(thrower.Update());
  mono_->AddUpdateListener(c.Update());
  engine::LogCapture capture;

  // The thrower is journalled before it throws, c behind it is skipped, and the error ends up in
  // the log instead of leaving Frame.
  Frames(1);
  EXPECT_EQ(TakeJournal(), (Journal{"a", "thrower"}));
  EXPECT_TRUE(capture.Contains("listener broke"));

  // All three are still registered after the error, so once the callback is cleared the whole list
  // runs again.
  thrower.onUpdate = nullptr;
  Frames(1);
  EXPECT_EQ(TakeJournal(), (Journal{"a", "thrower", "c"}));
}

// ---- Pause pass ----

TEST_F(MonoTest, PauseListenersHearGoingToTheBackgroundAndComingBack) {
  Client a = Make("a"), b = Make("b");
  mono_->AddPauseListener(a.Pause());
  mono_->AddPauseListener(b.Pause());
  // A repeat of an equal pause listener is ignored too: a hears each change once.
  mono_->AddPauseListener(a.Pause());

  engine_.PostPause(true);
  Frames(1);
  engine_.PostPause(false);
  Frames(1);
  EXPECT_EQ(TakeJournal(), (Journal{"a paused", "b paused", "a resumed", "b resumed"}));

  mono_->RemovePauseListener(a.Pause());
  engine_.PostPause(true);
  Frames(1);
  EXPECT_EQ(TakeJournal(), (Journal{"b paused"}));
}

// ---- Delayed calls ----

// Asks for a frame-counted call from inside its Update of the first frame, as a controller
// would, and notes the frame and the frame step in which the action ran.
struct FrameCaller : engine::Component {
  // A float, because fractional frame counts are allowed.
  float frames = 0;
  bool asked = false;
  // True only if the action ran inside the DelayedCallByFrame call itself. The -1 in ranInFrame
  // means that it has not run yet.
  bool ranBeforeReturn = false;
  int ranInFrame = -1;
  int lastStepBeforeAction = -1;
  const int* lastStep = nullptr;

  void Update() override {
    // Update runs in each of the test's frames, but only the first may ask.
    if (asked) return;
    asked = true;
    game::ServiceLocator::GetService<Mono>().DelayedCallByFrame(frames, [this] {
      ranInFrame = static_cast<int>(engine::Time::frameCount());
      lastStepBeforeAction = *lastStep;
    });
    ranBeforeReturn = ranInFrame != -1;
  }
};

TEST_F(MonoTest, DelayedCallByFrameCountsTheCallingFrameAsTheFirst) {
  struct Case {
    float frames;
    bool atOnce;
    int frame;  // the frame (1 = the calling frame) whose end runs the action
  };
  // Zero and negative counts run at once, inside the call. A fraction is rounded up: 2.5 behaves
  // like 3 and runs at the end of the third frame.
  const Case cases[] = {
      {0, true, 1}, {-2, true, 1}, {1, false, 1}, {3, false, 3}, {2.5f, false, 3}};
  int lastStep = 0;
  engine_.SetStepProbe([&](int step) { lastStep = step; });
  for (const Case& c : cases) {
    auto* caller = engine::GameObject::Create("caller")->AddComponent<FrameCaller>();
    // Both fields are set before the first frame, so they are in place when Update makes its
    // request.
    caller->frames = c.frames;
    caller->lastStep = &lastStep;
    // The caller's first Update comes in the next frame. If the count is 10 now, firstFrame is 11,
    // and a call for 3 frames must run in frame 11 + 3 - 1 = 13.
    const int firstFrame = static_cast<int>(engine::Time::frameCount()) + 1;
    Frames(4);
    EXPECT_EQ(caller->ranBeforeReturn, c.atOnce) << c.frames;
    EXPECT_EQ(caller->ranInFrame, firstFrame + c.frame - 1) << c.frames;
    // An immediate action runs in the middle of Update, so the step check applies only to the
    // deferred ones.
    if (!c.atOnce) {
      EXPECT_EQ(caller->lastStepBeforeAction, 8) << "not at the end of the frame: " << c.frames;
    }
    engine_.scene().Destroy(caller->gameObject());
  }
}

struct SecondsCaller : engine::Component {
  bool* done = nullptr;
  void Start() override {
    // The action captures a copy of the pointer, not the component, because the component is
    // destroyed before the action runs.
    bool* flag = done;
    game::ServiceLocator::GetService<Mono>().DelayedCall(2.0f, [flag] { *flag = true; });
  }
};

TEST_F(MonoTest, DelayedCallRunsAfterItsGameSecondsEvenWhenTheCallerIsGone) {
  bool done = false;
  auto* caller = engine::GameObject::Create("caller")->AddComponent<SecondsCaller>();
  caller->done = &done;
  Frames(1);  // Start asks for the call at the time of frame 1
  engine_.scene().Destroy(caller->gameObject());

  engine::Time::SetTimeScale(0.5f);  // game time: two seconds are now 240 frames
  // At half speed a frame adds 1/120 s of game time, so 239 frames stop just short of two seconds
  // and one more reaches them.
  Frames(239);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(MonoTest, DelayedCallWithoutACallerObjectRunsOnce) {
  int calls = 0;
  mono_->DelayedCall(0.5f, [&calls] { ++calls; });
  // Half a second is 30 frames, so nothing may run after 29. The 60 frames that follow would
  // reveal a second call.
  Frames(29);
  EXPECT_EQ(calls, 0);
  Frames(60);
  EXPECT_EQ(calls, 1);
}

// ---- Shutting down ----

TEST_F(MonoTest, OnceItsObjectIsGoneMonoDropsRequestsInsteadOfUsingFreedMemory) {
  Client a = Make("a");
  mono_->AddUpdateListener(a.Update());
  // Only the scene object goes; mono_ still points to the service, which now reports a null
  // monoService().
  engine_.scene().DestroyImmediate(mono_->monoService()->gameObject());
  EXPECT_EQ(mono_->monoService(), nullptr);

  engine::LogCapture capture;
  mono_->RemoveUpdateListener(a.Update());  // quietly nothing, as at shutdown
  EXPECT_TRUE(capture.lines().empty());
  mono_->AddUpdateListener(a.Update());
  mono_->DelayedCallByFrame(0, [&] { journal_.push_back("ran"); });
  // The added listener and the delayed call log one line each. A count of zero would normally run
  // at once, but here the action is dropped as well.
  EXPECT_EQ(capture.Count("ignored"), 2);
  Frames(1);
  EXPECT_TRUE(journal_.empty());
}

}  // namespace
