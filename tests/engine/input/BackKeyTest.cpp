/*
 * Checks that back presses wait for the next engine frame and then reach the listeners in the
 * order they were added, one pass per press. Each test builds an engine, binds delegates to
 * listeners that share one vector, injects presses and runs a frame to deliver them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/input/BackKey.h"
#include "engine/input/TouchInput.h"
#include "engine/support/EngineWith.h"
#include "engine/ui/EventSystem.h"

namespace {

using TestEngine =
    testing_support::EngineWith<engine::EventSystem, engine::TouchInput, engine::BackKey>;

// Writes down which listener heard each press, and can take another listener away.
struct Listener {
  std::vector<int>* heard = nullptr;
  int id = 0;
  Listener* removes = nullptr;
  void OnBack() {
    heard->push_back(id);
    if (removes != nullptr) {
      engine::Engine::Get<engine::BackKey>().RemoveListener(
          engine::BackKey::Handler::Bind<&Listener::OnBack>(removes));
    }
  }
};

TEST(BackKeyTest, EachPressReachesEveryListenerOnceAtTheNextFrame) {
  TestEngine engine;
  auto& key = engine.Get<engine::BackKey>();
  std::vector<int> heard;
  Listener a{&heard, 1};
  Listener b{&heard, 2};
  EXPECT_TRUE(key.AddListener(engine::BackKey::Handler::Bind<&Listener::OnBack>(&a)));
  EXPECT_TRUE(key.AddListener(engine::BackKey::Handler::Bind<&Listener::OnBack>(&b)));
  // A delegate bound to the same method and object counts as equal, so the second add is refused
  // and a is still heard once per press.
  EXPECT_FALSE(key.AddListener(engine::BackKey::Handler::Bind<&Listener::OnBack>(&a)));

  engine.Frame(1 / 60.0f);
  EXPECT_TRUE(heard.empty()) << "nothing pressed";

  engine::BackKey::InjectPress();
  engine::BackKey::InjectPress();
  EXPECT_TRUE(heard.empty()) << "heard only when the frame applies its events";
  engine.Frame(1 / 60.0f);
  // Each press makes its own pass over the list, hence 1, 2, 1, 2 and not 1, 1, 2, 2.
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 1, 2}));

  heard.clear();
  engine.Frame(1 / 60.0f);
  EXPECT_TRUE(heard.empty()) << "a press is heard in one frame only";
}

TEST(BackKeyTest, AListenerTakenAwayDuringAPassIsNotCalledAfterwards) {
  TestEngine engine;
  auto& key = engine.Get<engine::BackKey>();
  std::vector<int> heard;
  Listener b{&heard, 2};
  Listener a{&heard, 1, &b};
  // a has to be added before b, so that it runs first and can remove b within the pass.
  key.AddListener(engine::BackKey::Handler::Bind<&Listener::OnBack>(&a));
  key.AddListener(engine::BackKey::Handler::Bind<&Listener::OnBack>(&b));
  engine::BackKey::InjectPress();
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(heard, (std::vector<int>{1}));
  EXPECT_FALSE(key.RemoveListener(engine::BackKey::Handler::Bind<&Listener::OnBack>(&b)));
}

}  // namespace
