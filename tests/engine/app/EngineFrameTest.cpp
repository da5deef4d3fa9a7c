#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

using engine::GameObject;

std::vector<std::string>* gTrace = nullptr;
void Note(std::string what) {
  // With no trace set the note is dropped, so gTrace must be null again before the vector it
  // points at goes out of scope.
  if (gTrace) gTrace->push_back(std::move(what));
}

struct TracingSystem : engine::EngineSystem {
  static constexpr engine::SystemSlot kSlot = engine::SystemSlot::Probe;
  void PlatformEvents() override { Note("system.platform"); }
  void FixedStep(float) override { Note("system.fixed"); }
  void AnimationStep() override { Note("system.animation"); }
  void LateStep() override { Note("system.late"); }
};

engine::Routine Timed() {
  for (;;) {
    // The wait comes before the note, so starting the routine notes nothing by itself, and a wait
    // of zero seconds still hands control back to the engine. Without it this endless loop would
    // never return.
    co_await engine::WaitForSeconds{0};
    Note("routine.timed");
  }
}
engine::Routine EndOfFrame() {
  for (;;) {
    co_await engine::WaitForEndOfFrame{};
    Note("routine.endOfFrame");
  }
}

struct Tracer : engine::Component {
  void Start() override { Note("component.start"); }
  void Update() override { Note("component.update"); }
  void LateUpdate() override { Note("component.late"); }
  void OnApplicationPause(bool paused) override {
    Note(std::string("component.pause.") + (paused ? "true" : "false"));
  }
  void OnDestroy() override { Note("component.destroy"); }
};

TEST(EngineFrameTest, StepsRunInTheirFixedOrder) {
  std::vector<std::string> trace;
  gTrace = &trace;
  {
    engine::Engine engine;
    engine.Register<TracingSystem>();
    auto* tracer = GameObject::Create("tracer")->AddComponent<Tracer>();
    tracer->StartRoutine(Timed());
    tracer->StartRoutine(EndOfFrame());
    GameObject* doomed = GameObject::Create("doomed");
    doomed->AddComponent<Tracer>();
    // This frame also gets the Start notes out of the way. The clear that follows leaves only the
    // second frame in the trace.
    engine.Frame(1 / 60.0f);  // first frame: Start runs
    trace.clear();
    engine.SetStepProbe([](int step) { Note("step" + std::to_string(step)); });
    engine.SetRenderHook([] { Note("render"); });
    // The pause is only posted here. Its note is expected after step1 of the next Frame, not at
    // this call.
    engine.PostPause(true);
    // Destroyed between frames, the doomed tracer gets no pause, update or late note in the next
    // frame. Its one remaining note is the component.destroy between step9 and step10.
    engine.scene().Destroy(doomed);
    engine.Frame(1 / 60.0f);
  }
  // Reset only after the engine's scope, since the surviving tracer's component.destroy, the last
  // expected entry, is noted while the engine is torn down.
  gTrace = nullptr;
  const std::vector<std::string> expected = {
      "step1",  // the clock
      "component.pause.true",
      "system.platform",
      "step2",
      "system.fixed",
      "step3",
      "component.update",
      "step4",  // the doomed tracer is no longer updated
      "routine.timed",
      "step5",
      "system.animation",
      "step6",
      "component.late",
      "system.late",
      "step7",
      "render",
      "step8",
      "routine.endOfFrame",
      "step9",
      "component.destroy",
      "step10",
      "component.destroy",  // the other tracer, when the engine goes away
  };
  EXPECT_EQ(trace, expected);
}

// Input is applied with the time of the frame it arrives in, the one the movement then uses.
struct DeltaProbe : engine::EngineSystem {
  static constexpr engine::SystemSlot kSlot = engine::SystemSlot::Probe;
  std::vector<float> seen;
  void PlatformEvents() override { seen.push_back(engine::Time::deltaTime()); }
};

TEST(EngineFrameTest, PlatformEventsReadTheirOwnFramesDeltaTime) {
  engine::Engine engine;
  DeltaProbe& probe = engine.Register<DeltaProbe>();
  // Neighbouring values differ so that a stale clock shows: if events saw the previous frame's
  // time, frame 1 would read 1/60 instead of 1/30. All of them lie below the 1/3 second clamp.
  const float frames[] = {1 / 60.0f, 1 / 30.0f, 1 / 60.0f, 1 / 20.0f};
  for (const float dt : frames) engine.Frame(dt);
  ASSERT_EQ(probe.seen.size(), std::size(frames));
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    EXPECT_FLOAT_EQ(probe.seen[i], frames[i]) << "frame " << i;
  }
}

TEST(EngineFrameTest, GoingToTheBackgroundAndQuittingSaveThePreferences) {
  // Shared with the backend that the engine owns, so the test can look at what was written both
  // while the engine lives and after it is gone.
  auto storage = std::make_shared<engine::PrefsEntries>();
  {
    engine::EngineOptions options;
    options.prefsBackend = std::make_unique<engine::MemoryPrefsBackend>(storage);
    engine::Engine engine(std::move(options));
    engine::Prefs::SetInt("coins", 3);
    engine.Frame(1 / 60.0f);
    // An ordinary frame writes nothing to the backend; the value set above is still held by Prefs
    // alone.
    EXPECT_TRUE(storage->empty());
    engine.PostPause(true);
    engine.Frame(1 / 60.0f);
    EXPECT_TRUE(engine::Application::isPaused());
    EXPECT_EQ(std::get<int>(storage->at("coins")), 3);
    // Set after the save made by the pause, so only the end of the engine can bring it into
    // storage.
    engine::Prefs::SetString("name", "Player");
  }
  EXPECT_EQ(std::get<std::string>(storage->at("name")), "Player");
}

TEST(EngineFrameTest, DeltaTimeIsClampedAndScaled) {
  engine::Engine engine;
  // A frame of 2 seconds is cut to 1/3 for deltaTime, while unscaledDeltaTime keeps the full 2.
  engine.Frame(2.0f);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 2.0f);
  engine::Time::SetTimeScale(0);
  engine.Frame(0.1f);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.0f);
  // The frame at time scale 0 counts as well, although its deltaTime was 0.
  EXPECT_EQ(engine::Time::frameCount(), 2u);
}

}  // namespace

namespace {

TEST(EngineFrameTest, TheDrawGateHoldsTheRenderWhileItSaysNo) {
  engine::Engine engine;
  int rendered = 0;
  bool ready = true;
  engine.SetRenderHook([&] { ++rendered; });
  // The gate reads ready by reference, so each pass of the loop opens or closes it by setting the
  // variable.
  engine.SetDrawGate([&] { return ready; });
  const bool gates[] = {true, false, false, true};
  int expected = 0;
  // The expected count after each frame runs 1, 1, 1, 2: a held frame is skipped and not made up
  // for later.
  for (const bool open : gates) {
    ready = open;
    engine.Frame(1 / 60.0f);
    expected += open ? 1 : 0;
    EXPECT_EQ(rendered, expected) << "gate " << open;
  }
  engine.SetDrawGate({});  // no gate: every frame is drawn
  // Left false so that a gate still in place would hold this frame; the count must go from 2 to 3.
  ready = false;
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(rendered, expected + 1);
}

}  // namespace

namespace {

// Two systems that note their platform-events turn: one in the row's first slot, one in its
// last. The late one may register the early one during its turn.
struct EarlySystem : engine::EngineSystem {
  static constexpr engine::SystemSlot kSlot = engine::SystemSlot::ScriptedPlayer;
  void PlatformEvents() override { Note("early"); }
};
struct LateSystem : engine::EngineSystem {
  static constexpr engine::SystemSlot kSlot = engine::SystemSlot::Probe;
  bool makeEarly = false;
  void PlatformEvents() override {
    Note("late");
    if (makeEarly) {
      // Cleared first, so the early system is registered once and not again in the next frame.
      makeEarly = false;
      engine::Engine::Current().Register<EarlySystem>();
    }
  }
};

// The order within a step is the table's, whichever system was registered first; one
// registered during a step takes its turn from the next frame on.
TEST(EngineFrameTest, SystemsTakeTheirTurnInTheTablesOrderNotInOrderOfRegistration) {
  std::vector<std::string> trace;
  gTrace = &trace;
  {
    engine::Engine engine;
    // Registered in the opposite order to the one expected, so a list kept in order of
    // registration would give late before early.
    engine.Register<LateSystem>();
    engine.Register<EarlySystem>();
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"early", "late"}));
  }
  trace.clear();
  {
    engine::Engine engine;
    engine.Register<LateSystem>().makeEarly = true;
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"late"})) << "registered during the step";
    trace.clear();
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"early", "late"}));
  }
  gTrace = nullptr;
}

}  // namespace

namespace {

// Get is for a system that is there; Find says whether it is, and never makes one.
TEST(EngineFrameTest, FindGivesNothingUntilASystemIsRegisteredAndThenTheOneRegistered) {
  engine::Engine engine;
  EXPECT_EQ(engine::Engine::Find<DeltaProbe>(), nullptr);
  // The second look would find a system that the first one had made.
  EXPECT_EQ(engine::Engine::Find<DeltaProbe>(), nullptr) << "looking did not make one";
  DeltaProbe& probe = engine.Register<DeltaProbe>();
  EXPECT_EQ(engine::Engine::Find<DeltaProbe>(), &probe);
  EXPECT_EQ(&engine::Engine::Get<DeltaProbe>(), &probe);
  // TracingSystem names the same slot as DeltaProbe, so a lookup by slot alone would wrongly find
  // the probe here.
  EXPECT_EQ(engine::Engine::Find<TracingSystem>(), nullptr) << "another system is not there";
}

// ---- Errors in callbacks ----

// Throws what it is given from the one callback it is told to, each time that comes round.
std::function<void()> gThrow;
void ThrowAt(const std::string& where, const std::string& place) {
  if (where == place && gThrow) gThrow();
}
std::string gPlace;

struct ThrowingSystem : engine::EngineSystem {
  static constexpr engine::SystemSlot kSlot = engine::SystemSlot::Probe;
  void LateStep() override { ThrowAt("system", gPlace); }
};

engine::Routine ThrowingRoutine() {
  for (;;) {
    co_await engine::WaitForEndOfFrame{};
    ThrowAt("routine", gPlace);
  }
}

struct ThrowingComponent : engine::Component {
  void Start() override {
    StartRoutine(ThrowingRoutine());
    ThrowAt("Start", gPlace);
  }
  void Update() override { ThrowAt("Update", gPlace); }
  void LateUpdate() override { ThrowAt("LateUpdate", gPlace); }
  void OnApplicationPause(bool) override { ThrowAt("OnApplicationPause", gPlace); }
};

// A component's (or a routine's, a system's, the renderer's) exception is its own error: logged,
// and the frame goes on. Running out of memory is not: what the callback left half made cannot
// be played with, so the frame stops and the run learns of it; the engine still goes away
// whole afterwards (no routine is left behind).
TEST(EngineFrameTest, ExceptionsAreLoggedButRunningOutOfMemoryStopsTheFrame) {
  const char* places[] = {"Start",   "Update", "LateUpdate", "OnApplicationPause",
                          "routine", "system", "render"};
  for (const char* place : places) {
    for (const bool outOfMemory : {false, true}) {
      SCOPED_TRACE(std::string(place) + (outOfMemory ? ", out of memory" : ", runtime error"));
      gPlace = place;
      gThrow = [outOfMemory] {
        if (outOfMemory) throw std::bad_alloc();
        throw std::runtime_error("a component's error");
      };
      engine::LogCapture log;
      engine::Engine engine;
      engine.Register<ThrowingSystem>();
      engine.SetRenderHook([] { ThrowAt("render", gPlace); });
      GameObject::Create("thrower")->AddComponent<ThrowingComponent>();
      engine.PostPause(true);  // every place has its turn in the first frame
      if (outOfMemory) {
        EXPECT_THROW(engine.Frame(1 / 60.0f), std::bad_alloc);
      } else {
        EXPECT_NO_THROW(engine.Frame(1 / 60.0f));
        EXPECT_TRUE(log.Contains("a component's error"));
      }
      gThrow = nullptr;
      engine.Frame(1 / 60.0f);
      // A routine that threw is over, whatever it threw; the others wait on.
      EXPECT_EQ(engine.scene().routines().size(), gPlace == "routine" ? 0u : 1u);
    }
  }
}

}  // namespace
