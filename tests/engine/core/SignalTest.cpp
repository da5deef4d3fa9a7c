#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Signal.h"

namespace {

using engine::Signal;
using engine::SignalAdd;
using engine::SignalRemoved;

// A listener that writes its name into the log of the pass, then does its action.
struct Listener {
  std::string* log = nullptr;
  char name = '?';
  std::function<void()> action;
  void Hear() {
    *log += name;
    if (action) action();
  }
};

enum class Scenario {
  AddedTwice,            // b added twice
  RemovedByEarlier,      // a removes b during the pass
  AddedDuringPass,       // a adds c during the pass
  RemovedAndAddedAgain,  // a removes b and adds it again during the pass
  RemovesItself,         // b removes itself during the pass
  NestedPass,            // a starts a pass of its own the first time it is called
  ThrowEndsThePass,      // b throws: c is not called, the exception reaches Invoke's caller
};

// Runs the scenario with listeners a, b (and c) on a signal with the given rules; the log holds
// two passes separated by '|'.
template <SignalAdd AddRule, SignalRemoved RemovedRule>
std::string RunScenario(Scenario scenario) {
  using S = Signal<void(), AddRule, RemovedRule, 4>;
  using Handler = typename S::Handler;
  S signal;
  std::string log;
  Listener a{&log, 'a', {}}, b{&log, 'b', {}}, c{&log, 'c', {}};
  const Handler ha = Handler::template Bind<&Listener::Hear>(&a);
  const Handler hb = Handler::template Bind<&Listener::Hear>(&b);
  const Handler hc = Handler::template Bind<&Listener::Hear>(&c);
  signal.Add(ha);
  signal.Add(hb);
  bool nested = false;
  switch (scenario) {
    case Scenario::AddedTwice:
      signal.Add(hb);
      break;
    case Scenario::RemovedByEarlier:
      a.action = [&] { signal.Remove(hb); };
      break;
    case Scenario::AddedDuringPass:
      a.action = [&] { signal.Add(hc); };
      break;
    case Scenario::RemovedAndAddedAgain:
      a.action = [&] {
        signal.Remove(hb);
        signal.Add(hb);
      };
      break;
    case Scenario::RemovesItself:
      b.action = [&] { signal.Remove(hb); };
      break;
    case Scenario::NestedPass:
      a.action = [&] {
        if (nested) return;
        nested = true;
        log += '(';
        signal.Invoke();
        log += ')';
      };
      break;
    case Scenario::ThrowEndsThePass:
      signal.Add(hc);
      b.action = [] { throw std::runtime_error("b"); };
      break;
  }
  for (int pass = 0; pass < 2; ++pass) {
    if (pass > 0) log += '|';
    if (scenario == Scenario::ThrowEndsThePass) {
      EXPECT_THROW(signal.Invoke(), std::runtime_error);
    } else {
      signal.Invoke();
    }
    a.action = nullptr;  // the second pass shows what the first left behind
  }
  return log;
}

struct Case {
  Scenario scenario;
  const char* once_skipped;   // touch input, back key
  const char* again_skipped;  // the mediation stand-in's events
  const char* once_called;    // the game's frame driver
  const char* again_called;   // the game's event bus
};

const Case kCases[] = {
    {Scenario::AddedTwice, "ab|ab", "abb|abb", "ab|ab", "abb|abb"},
    {Scenario::RemovedByEarlier, "a|a", "a|a", "ab|a", "ab|a"},
    {Scenario::AddedDuringPass, "ab|abc", "ab|abc", "ab|abc", "ab|abc"},
    // Skipped looks the listener up in the list as it is now: back in it, it is called.
    {Scenario::RemovedAndAddedAgain, "ab|ab", "ab|ab", "ab|ab", "ab|ab"},
    {Scenario::RemovesItself, "ab|a", "ab|a", "ab|a", "ab|a"},
    {Scenario::NestedPass, "a(ab)b|ab", "a(ab)b|ab", "a(ab)b|ab", "a(ab)b|ab"},
    {Scenario::ThrowEndsThePass, "ab|ab", "ab|ab", "ab|ab", "ab|ab"},
};

TEST(SignalTest, PassRulesTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.scenario));
    EXPECT_EQ((RunScenario<SignalAdd::Once, SignalRemoved::Skipped>(c.scenario)), c.once_skipped);
    EXPECT_EQ((RunScenario<SignalAdd::Again, SignalRemoved::Skipped>(c.scenario)), c.again_skipped);
    EXPECT_EQ((RunScenario<SignalAdd::Once, SignalRemoved::Called>(c.scenario)), c.once_called);
    EXPECT_EQ((RunScenario<SignalAdd::Again, SignalRemoved::Called>(c.scenario)), c.again_called);
  }
}

TEST(SignalTest, AddAndRemoveReportWhatTheyDid) {
  Listener x, y;
  using Once = Signal<void(), SignalAdd::Once, SignalRemoved::Skipped>;
  using Again = Signal<void(), SignalAdd::Again, SignalRemoved::Skipped>;
  const auto hx = Once::Handler::Bind<&Listener::Hear>(&x);
  const auto hy = Once::Handler::Bind<&Listener::Hear>(&y);
  Once once;
  EXPECT_TRUE(once.Add(hx));
  EXPECT_FALSE(once.Add(hx)) << "an equal delegate listens once";
  EXPECT_EQ(once.size(), 1u);
  Again again;
  EXPECT_TRUE(again.Add(hx));
  EXPECT_TRUE(again.Add(hx));
  EXPECT_TRUE(again.Add(hy));
  EXPECT_TRUE(again.Remove(hx)) << "the first equal one goes";
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again.handlers()[0], hx);
  EXPECT_EQ(again.handlers()[1], hy);
  EXPECT_FALSE(once.Remove(hy));
}

// Pass hands each call to the caller, who may catch and go on (touch input logs and goes on).
TEST(SignalTest, PassLetsTheCallerWrapEachCall) {
  std::string log;
  Listener a{&log, 'a', [] { throw std::runtime_error("a"); }}, b{&log, 'b', {}};
  Signal<void(), SignalAdd::Once, SignalRemoved::Skipped> signal;
  signal.Add(decltype(signal)::Handler::Bind<&Listener::Hear>(&a));
  signal.Add(decltype(signal)::Handler::Bind<&Listener::Hear>(&b));
  int caught = 0;
  signal.Pass([&](const auto& handler) {
    try {
      handler();
    } catch (const std::runtime_error&) {
      ++caught;
    }
  });
  EXPECT_EQ(log, "ab");
  EXPECT_EQ(caught, 1);
}

// With SignalRemoved::Called a pass reads nothing of the signal after its copy: a listener may
// destroy the signal it is called from (the game's bus cleared from a handler).
TEST(SignalTest, ACalledPassSurvivesItsSignalGoingAway) {
  using S = Signal<void(), SignalAdd::Again, SignalRemoved::Called>;
  auto signal = std::make_unique<S>();
  std::string log;
  Listener a{&log, 'a', [&] { signal.reset(); }}, b{&log, 'b', {}};
  signal->Add(S::Handler::Bind<&Listener::Hear>(&a));
  signal->Add(S::Handler::Bind<&Listener::Hear>(&b));
  S* raw = signal.get();
  raw->Invoke();
  EXPECT_EQ(log, "ab");
  EXPECT_EQ(signal, nullptr);
}

}  // namespace
