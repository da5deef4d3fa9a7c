#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/MiniBus.h"
#include "game/core/ObjectPool.h"
#include "game/model/GameData.h"
#include "game/session/IController.h"
#include "game/session/Main.h"
#include "game/session/SessionController.h"
#include "game/views/LevelViewController.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/PlatformViewController.h"
#include "game/views/PlayerViewController.h"
#include "game/views/PolishViewController.h"
#include "game/views/RoundblockViewController.h"
#include "game/views/StarboardViewController.h"
#include "support/GameFixture.h"

namespace {

using game::GameEvent;
using game::MiniBus;
using game::SessionState;
using testing_support::GameFixture;

// A controller that does nothing but note what it sees when the pipeline destroys it.
class ProbeController : public game::IController {
 public:
  explicit ProbeController(std::function<void()> onDestroy) : onDestroy_(std::move(onDestroy)) {}
  void Execute() override {}
  void Destroy() override { onDestroy_(); }

 private:
  std::function<void()> onDestroy_;
};

struct Seen {
  bool ran = false;
  bool session = false;     // gameData.sessionData was still there
  bool viewsReset = false;  // every object of the level was back in the pool
  std::size_t stateSubscribers = 0;
  std::size_t homeSubscribers = 0;
  std::size_t resumeSubscribers = 0;
};

class TeardownTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_.RunUntilLevelReady());
    game_.TouchDown();
    game_.Frame();
    ASSERT_EQ(game_.session()->state(), SessionState::PLAY);
  }

  // Every object the level took from the pool.
  std::vector<engine::GameObject*> LevelObjects() {
    game::SessionData& s = *game_.session();
    std::vector<engine::GameObject*> objects{s.player->gameObject(), s.level->gameObject(),
                                             s.finalPolishContainer->gameObject(),
                                             s.roundBlock->gameObject()};
    for (auto* view : s.paintboards) objects.push_back(view->gameObject());
    for (auto* view : s.platforms) objects.push_back(view->gameObject());
    for (auto* view : s.starboards) objects.push_back(view->gameObject());
    return objects;
  }

  Seen first_;  // kept before the fixture, which may still hold the probes as it goes
  Seen last_;
  GameFixture game_;
};

TEST_F(TeardownTest, ViewsAreResetBeforeTheControllersAndTheRecordGoesAfterTheLast) {
  const std::vector<engine::GameObject*> objects = LevelObjects();
  const engine::Transform* pool = game::ObjectPool::GetInstance().parent();
  const auto note = [this, objects, pool](Seen& seen) {
    seen.ran = true;
    seen.session = game_.session() != nullptr;
    seen.viewsReset = true;
    for (const engine::GameObject* go : objects) {
      seen.viewsReset &= !go->activeSelf() && go->transform().parent() == pool;
    }
    seen.stateSubscribers = MiniBus::SubscriberCount(GameEvent::STATE_CHANGED);
    seen.homeSubscribers = MiniBus::SubscriberCount(GameEvent::HOME_BUTTON_CLICK);
    seen.resumeSubscribers = MiniBus::SubscriberCount(GameEvent::RESUME_BUTTON_CLICK);
  };
  // The pipeline offers no hook, so the probes go into its list of controllers (exposed
  // read-only, but the list itself is not const): one destroyed first, one last.
  auto& controllers = const_cast<std::vector<std::unique_ptr<game::IController>>&>(
      game_.root().sessionController()->controllers());
  controllers.insert(controllers.begin(),
                     std::make_unique<ProbeController>([&, note] { note(first_); }));
  controllers.push_back(std::make_unique<ProbeController>([&, note] { note(last_); }));

  const std::size_t state = MiniBus::SubscriberCount(GameEvent::STATE_CHANGED);
  const std::size_t home = MiniBus::SubscriberCount(GameEvent::HOME_BUTTON_CLICK);
  const std::size_t resume = MiniBus::SubscriberCount(GameEvent::RESUME_BUTTON_CLICK);
  game_.session()->SetState(SessionState::END);

  ASSERT_TRUE(first_.ran);
  ASSERT_TRUE(last_.ran);
  // Before any controller is destroyed, every view has gone back to the pool ...
  EXPECT_TRUE(first_.viewsReset);
  EXPECT_TRUE(first_.session);
  EXPECT_EQ(first_.stateSubscribers, state);
  EXPECT_EQ(first_.homeSubscribers, home);
  // ... and when the last has been destroyed, the record is still there, the state machine
  // has let go of the bus, and the pipeline's own resume subscription goes after.
  EXPECT_TRUE(last_.session);
  EXPECT_EQ(last_.stateSubscribers, state - 1);
  EXPECT_EQ(last_.homeSubscribers, home - 1);
  EXPECT_EQ(last_.resumeSubscribers, resume);
  EXPECT_EQ(game_.session(), nullptr);
  EXPECT_EQ(MiniBus::SubscriberCount(GameEvent::RESUME_BUTTON_CLICK), resume - 1);
}

}  // namespace

namespace {

// A controller that notes when it is freed.
class FreedProbe : public game::IController {
 public:
  explicit FreedProbe(bool* freed) : freed_(freed) {}
  ~FreedProbe() override { *freed_ = true; }
  void Execute() override {}
  void Destroy() override {}

 private:
  bool* freed_;
};

// The level ends from inside one of its own controllers, so its pipeline cannot be freed
// there; it goes once that frame is over, well before the next level is built.
TEST_F(TeardownTest, TheEndedPipelineIsFreedAtTheEndOfItsLastFrame) {
  bool freed = false;
  auto& controllers = const_cast<std::vector<std::unique_ptr<game::IController>>&>(
      game_.root().sessionController()->controllers());
  controllers.push_back(std::make_unique<FreedProbe>(&freed));

  game_.session()->SetState(SessionState::END);
  EXPECT_FALSE(freed) << "freed inside the state change that ended the level";
  EXPECT_EQ(game_.root().sessionController(), nullptr);
  EXPECT_EQ(game_.root().sessionSerial(), 0u);
  game_.Frame();
  EXPECT_TRUE(freed);
  EXPECT_EQ(game_.root().sessionController(), nullptr) << "the next level waits three frames";
}

}  // namespace
