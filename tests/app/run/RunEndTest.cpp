// How a run ends when it is asked to stop (a signal) or must give up (out of memory).

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <new>
#include <string>

#include "app/RunReport.h"
#include "app/StopSignals.h"
#include "app/StoreGate.h"
#include "engine/app/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"

namespace {

using app::StopSignals;

void (*HandlerOf(int signal))(int) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler;
}

TEST(StopSignalsTest, ASignalIsNotedForTheGameAndTheHandlersBeforeComeBack) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(StopSignals::Name(signal));
    {
      const StopSignals signals;
      EXPECT_EQ(StopSignals::received(), 0);
      std::raise(signal);  // would end the test program without the handler
      EXPECT_EQ(StopSignals::received(), signal);
    }
    EXPECT_EQ(HandlerOf(signal), SIG_DFL);
    const StopSignals again;
    EXPECT_EQ(StopSignals::received(), 0) << "each run starts without one";
  }
}

TEST(StopSignalsTest, ASecondSignalEndsTheProcessAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const StopSignals signals;
        std::raise(SIGTERM);
        std::raise(SIGINT);
        std::_Exit(0);  // not reached
      },
      testing::KilledBySignal(SIGINT), "");
}

TEST(StopSignalsTest, ASignalStartedIgnoredStaysIgnored) {
  std::signal(SIGINT, SIG_IGN);
  {
    const StopSignals signals;
    EXPECT_EQ(HandlerOf(SIGINT), SIG_IGN);
    std::raise(SIGINT);
    EXPECT_EQ(StopSignals::received(), 0);
  }
  EXPECT_EQ(HandlerOf(SIGINT), SIG_IGN);
  std::signal(SIGINT, SIG_DFL);
}

// Saves in OnDestroy, as the game's scene root does when the engine goes.
struct SavesOnTheWayOut : engine::Component {
  void OnDestroy() override { engine::Prefs::SetInt("coins", 999); }
};

// A run given up halfway must not write its half-made state over the last good save: neither
// a save of its own nor the one the engine makes as it goes.
TEST(StoreGateTest, OnceTheRunIsGivenUpNothingMoreIsWritten) {
  auto storage = std::make_shared<engine::PrefsEntries>();
  bool givenUp = false;
  {
    engine::EngineOptions options;
    options.prefsBackend = std::make_unique<app::StoreGate>(
        std::make_unique<engine::MemoryPrefsBackend>(storage), givenUp);
    engine::Engine engine(std::move(options));
    engine::GameObject::Create("root")->AddComponent<SavesOnTheWayOut>();
    engine::Prefs::SetInt("coins", 40);
    ASSERT_TRUE(engine::Prefs::Save());
    EXPECT_EQ(engine.prefs().backend().Describe(), "memory");

    engine::Prefs::SetInt("coins", 41);
    givenUp = true;
    EXPECT_FALSE(engine::Prefs::Save());
    EXPECT_EQ(engine.prefs().saveProblem(),
              "the run was given up (out of memory), so the store is left as it was");
  }
  EXPECT_EQ(std::get<int>(storage->at("coins")), 40);
}

// The summary's figures read as a person would say them: no "2942 frames in 0.0 s".
TEST(PlayedTextTest, TheSummarySaysHowMuchWasPlayedAndHowFast) {
  struct Case {
    int frames;
    double seconds;
    bool fixedFrames;
    const char* text;
  };
  const Case cases[] = {
      {2942, 0.0421, true, "49.0 s of play (2942 frames) in 42 ms, 1165 times real time"},
      {30, 0.25, true, "500 ms of play (30 frames) in 250 ms, 2.0 times real time"},
      {60 * 60 * 75, 1.5, true,
       "1 h 15 min of play (270000 frames) in 1.5 s, 3000 times real time"},
      {7260, 150.0, true, "2 min 1 s of play (7260 frames) in 2 min 30 s, 0.8 times real time"},
      {2942, 49.3, false, "49.3 s of play (2942 frames)"},
      {0, 0.0, true, "0 ms of play (0 frames) in 0 ms"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::PlayedText(c.frames, c.seconds, c.fixedFrames), c.text);
  }
}

}  // namespace
