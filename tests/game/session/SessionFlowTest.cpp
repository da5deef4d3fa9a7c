/*
 * Plays whole levels through a headless game fixture and checks how a session moves from its start
 * through play to its end and on to the next level. Input, background switches and button events
 * go in from outside; the tests then step frames and read the session, the player data, the stored
 * save and the listener lists. Frame counts matter because touches take effect in the next frame,
 * while state changes and bus events have already done their work when the call returns. Several
 * tests end a level and must wait for the next one to be ready before they touch the session
 * again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Transform.h"
#include "game/business/ZelBusinessManager.h"
#include "game/core/MiniBus.h"
#include "game/core/Mono.h"
#include "game/core/MonoService.h"
#include "game/core/ServiceLocator.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PauseMenu.h"
#include "game/model/GameData.h"
#include "game/session/Main.h"
#include "game/views/PlayerViewController.h"
#include "support/GameFixture.h"
#include "support/TraceRecorder.h"

namespace {

using game::SessionState;
using testing_support::GameFixture;
using testing_support::TraceRecorder;

// Hands every publication of one bus event to `on` for as long as it lives.
class BusListener {
 public:
  // The members are set before the body subscribes, so a publication can find the callback in
  // place. The bus gets a handler bound to this object's address, which is why the listener must
  // outlive the subscription and stay where it is.
  BusListener(game::GameEvent event, std::function<void(const game::EventPayload&)> on)
      : event_(event), on_(std::move(on)) {
    game::MiniBus::SubscribeToEvent(event_, Handler());
  }
  // Builds the handler anew instead of keeping the subscribed one; both bind the same method to
  // the same object, and that pairing is what identifies the subscription to remove.
  ~BusListener() { game::MiniBus::UnsubscribeFromEvent(event_, Handler()); }
  // A copy would have its own address: it would never be subscribed, yet its destructor would try
  // to unsubscribe.
  BusListener(const BusListener&) = delete;
  BusListener& operator=(const BusListener&) = delete;

 private:
  game::MiniBus::Handler Handler() { return game::MiniBus::Handler::Bind<&BusListener::On>(this); }
  void On(const game::EventPayload& payload) { on_(payload); }

  game::GameEvent event_;
  std::function<void(const game::EventPayload&)> on_;
};

class SessionFlowTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game_.RunUntilLevelReady()); }
  // Valid only while a level is loaded. After END the fixture's session is null until the next
  // level is built, so call RunUntilLevelReady first.
  game::SessionData& s() { return *game_.session(); }
  game::PlayerViewController& brush() { return *s().player; }
  // Needs a level waiting in START; the touch is only seen by the frame that follows it.
  void StartPlay() {
    game_.TouchDown();
    game_.Frame();
    ASSERT_EQ(s().state(), SessionState::PLAY);
  }
  GameFixture game_;
};

TEST_F(SessionFlowTest, TheFirstTouchStartsPlayAndIsRecorded) {
  EXPECT_FALSE(s().isPlayable);
  game_.TouchDown({300, 600});
  game_.Frame();
  EXPECT_EQ(s().state(), SessionState::PLAY);
  EXPECT_TRUE(s().isPlayable);
  EXPECT_TRUE(s().touchDown);
  EXPECT_EQ(s().inputStartPos, (engine::Vec2{300, 600}));
  EXPECT_EQ(brush().GetCharacterState(), game::CharacterState::Running);
  game_.TouchUp();
  game_.Frame();
  EXPECT_FALSE(s().touchDown);
}

// By the scale of the next test, one screen width is worth 4.8 units. A move of 0.24 is a
// twentieth of that, so 54 pixels are a twentieth of a 1080 pixel wide screen.
TEST_F(SessionFlowTest, ASlideOf54PixelsMovesTheBrush024Sideways) {
  StartPlay();
  game_.Frame();
  const float before = brush().agent().position.x;
  game_.TouchMove(game_.fingerPosition() + engine::Vec2{54, 0});
  game_.Frame();
  EXPECT_NEAR(brush().agent().position.x - before, 0.24f, 1e-4f);
  const float after = brush().agent().position.x;
  game_.Frame();  // the finger rests: no more sideways motion
  EXPECT_NEAR(brush().agent().position.x, after, 1e-6f);
  EXPECT_FLOAT_EQ(brush().agent().velocity.x, 0.0f);
}

TEST_F(SessionFlowTest, TheRecordStaysOnTheRoadWhileTheObjectShowsTheFullStep) {
  StartPlay();
  // A delta beyond the screen width counts as one screen width: 4 * 2 * 0.6 = 4.8 units.
  game_.TouchMove(game_.fingerPosition() + engine::Vec2{3000, 0});
  game_.Frame();
  // The agent's position is held at the road's edge, 2, while the transform shows the unclamped
  // step from the middle, 0 + 4.8.
  EXPECT_FLOAT_EQ(brush().agent().position.x, 2.0f);
  EXPECT_NEAR(brush().transform().position().x, 4.8f, 1e-3f);
  game_.TouchMove(game_.fingerPosition() + engine::Vec2{-10, 0});
  game_.Frame();
  EXPECT_LE(brush().agent().position.x, 2.0f);
  // Ten pixels back are about 0.04 units. Counted from the record this gives about 1.96; counted
  // from the shown 4.8 it would still be about 4.76, far off the road.
  EXPECT_LT(brush().transform().position().x, 2.0f);  // the next frame starts from the record
}

TEST_F(SessionFlowTest, ProgressGrowsWithTheDistanceAndIsPublishedEveryFrame) {
  int published = 0;
  // Subscribed before play starts, so the count takes in the 30 frames below whatever the first
  // frame publishes.
  const BusListener listener(game::GameEvent::UPDATE_PROGRESS,
                             [&published](const game::EventPayload&) { ++published; });
  StartPlay();
  game_.Frames(30);
  EXPECT_GE(published, 30);
  const float expected = (brush().agent().position.z - s().startPos.z) / s().levelLength;
  EXPECT_FLOAT_EQ(game_.data().playerData->levelProgress(), expected);
  EXPECT_GT(expected, 0.0f);
}

TEST_F(SessionFlowTest, GoingToTheBackgroundPausesOnlyDuringPlayAndAlwaysSaves) {
  game_.platform().SendToBackground();
  game_.Frame();
  EXPECT_FALSE(s().isPaused);  // START: saved, not paused
  EXPECT_TRUE(game_.storage()->count("save_game"));
  game_.platform().ReturnFromBackground();
  game_.Frame();

  StartPlay();
  game_.Frames(5);
  game_.platform().SendToBackground();
  game_.Frame();
  EXPECT_TRUE(s().isPaused);
  EXPECT_NE(dynamic_cast<game::PauseMenu*>(game::MenuManager::Instance()->GetActiveMenu()),
            nullptr);
  // Taken after the pausing frame, so any drift in the ten frames that follow would come from a
  // pipeline still ticking.
  const float z = brush().agent().position.z;
  game_.Frames(10);
  EXPECT_FLOAT_EQ(brush().agent().position.z, z);  // the pipeline does not tick

  // Resuming twice leaves one registration of the pipeline.
  game::MiniBus::PublishGameEvent(game::GameEvent::RESUME_BUTTON_CLICK, {{"pause", false}});
  game::MiniBus::PublishGameEvent(game::GameEvent::RESUME_BUTTON_CLICK, {{"pause", false}});
  EXPECT_FALSE(s().isPaused);
  game_.Frame();
  EXPECT_GT(brush().agent().position.z, z);
  // Counts by owner, since other systems may listen here too. A second entry for the session
  // controller would run the pipeline twice a frame.
  const auto& listeners =
      game::ServiceLocator::GetService<game::Mono>().monoService()->updateListeners();
  int pipelines = 0;
  for (const auto& l : listeners) {
    if (l.Owner() == game_.root().sessionController()) ++pipelines;
  }
  EXPECT_EQ(pipelines, 1);
}

TEST_F(SessionFlowTest, EveryAssignmentPublishesAndASecondEndAnimationRunsAgain) {
  TraceRecorder trace;
  StartPlay();
  int totals = 0;
  const BusListener listener(game::GameEvent::UPDATE_SOFTCURRENCY,
                             [&totals](const game::EventPayload&) { ++totals; });
  s().SetState(SessionState::END_ANIMATION);  // a lost level: published at once
  EXPECT_EQ(totals, 1);
  s().SetState(SessionState::END_ANIMATION);
  EXPECT_EQ(totals, 2);
  EXPECT_EQ(trace.Count("state"), 3);  // PLAY, then END_ANIMATION twice
}

TEST_F(SessionFlowTest, HomeEndsTheLevelUncompletedAndTheNextStartsThreeFramesLater) {
  StartPlay();
  // No frame runs between this publication and the null check, so the teardown must happen within
  // the call.
  game::MiniBus::PublishGameEvent(game::GameEvent::HOME_BUTTON_CLICK);
  EXPECT_EQ(game_.session(), nullptr);  // torn down inside the END handler
  EXPECT_EQ(game_.data().playerData->Level, 1);
  game_.Frame();  // the frame of the end counts as the first
  EXPECT_EQ(game_.session(), nullptr);
  game_.Frame();
  EXPECT_EQ(game_.session(), nullptr);
  game_.Frame();
  ASSERT_NE(game_.session(), nullptr);
  EXPECT_EQ(s().state(), SessionState::START);
}

TEST_F(SessionFlowTest, LevelOneAttemptsAreCountedAndTheLevelStaysUntilWon) {
  for (int attempt = 1; attempt <= 2; ++attempt) {
    StartPlay();
    // Ended without isLevelCompleted, so the attempt is counted but the level number stays at 1.
    s().SetState(SessionState::END);
    ASSERT_TRUE(game_.RunUntilLevelReady());
    EXPECT_EQ(engine::Prefs::GetString("levelAttempts1"), std::to_string(attempt));
  }
  EXPECT_EQ(game_.data().playerData->Level, 1);

  {
    // The inner scope ends the listener before the later levels run, while the variable it writes
    // to still exists.
    int announced = 0;
    const BusListener listener(
        game::GameEvent::UPDATE_LEVEL,
        [&announced](const game::EventPayload& p) { announced = p.Get<int>("level"); });
    StartPlay();
    // Has to be set before END, because that state change settles the level number at once: 1
    // becomes 2.
    s().isLevelCompleted = true;
    s().SetState(SessionState::END);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(game_.data().playerData->Level, 2);
    // The won level is saved (and written out) at once, without going to the background.
    EXPECT_NE(std::get<std::string>(game_.storage()->at("save_game")).find("\"Level\":2"),
              std::string::npos);
  }

  ASSERT_TRUE(game_.RunUntilLevelReady());
  game_.data().playerData->Level = 3;  // levels after the first leave the counter alone
  StartPlay();
  s().SetState(SessionState::END);
  // Two lost attempts and the won one make 3; the attempt at level 3 adds nothing.
  EXPECT_EQ(engine::Prefs::GetString("levelAttempts1"), "3");
}

TEST_F(SessionFlowTest, TheLevelOneAttemptCounterStopsAtTheLargestInt) {
  // The largest 32-bit int: one more attempt would overflow, so the stored text must stay as it
  // is.
  engine::Prefs::SetString("levelAttempts1", "2147483647");
  StartPlay();
  s().SetState(SessionState::END);
  EXPECT_EQ(engine::Prefs::GetString("levelAttempts1"), "2147483647");
}

TEST_F(SessionFlowTest, FiftyLevelsLeaveOneListenerOfEachKind) {
  for (int i = 0; i < 50; ++i) {
    // Each END tears the session down, so the next level must be ready before StartPlay uses it.
    ASSERT_TRUE(game_.RunUntilLevelReady());
    StartPlay();
    s().SetState(SessionState::END);
  }
  ASSERT_TRUE(game_.RunUntilLevelReady());
  const game::MonoService& driver = *game::ServiceLocator::GetService<game::Mono>().monoService();
  int updates = 0, pauses = 0;
  for (const auto& l : driver.updateListeners())
    updates += l.Owner() == game_.root().sessionController();
  for (const auto& l : driver.pauseListeners())
    pauses += l.Owner() == game_.root().sessionController();
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(pauses, 1);
  // Guards against leftovers from other owners as well, which the two counts above would miss.
  EXPECT_LE(driver.updateListeners().size(), 3u);  // the pipeline, the haptic timer, little else
}

// A facade that could not build its analytics adapter must not stop the levels: the start and
// the end of each go unreported (logged) and the game plays on.
TEST(SessionWithoutAnalyticsTest, ALevelStartsEndsAndTheNextBegins) {
  GameFixture game;
  ASSERT_NE(game::ZelBusinessManager::Instance(), nullptr);
  // Removed after the fixture has built the game but before the first level is ready, so that
  // level's start already runs without it.
  game::ZelBusinessManager::Instance()->analytics = nullptr;
  engine::LogCapture log;

  ASSERT_TRUE(game.RunUntilLevelReady());
  game.TouchDown();
  game.Frame();
  game.session()->isLevelCompleted = true;
  game.session()->SetState(SessionState::END);
  ASSERT_TRUE(game.RunUntilLevelReady());

  EXPECT_EQ(game.data().playerData->Level, 2);
  // Two starts, the level played and the one after it, but a single end, as the second level is
  // still waiting for its first touch.
  EXPECT_EQ(log.Count("no analytics adapter; level start not reported"), 2);
  EXPECT_EQ(log.Count("no analytics adapter; level end not reported"), 1);
}

}  // namespace
