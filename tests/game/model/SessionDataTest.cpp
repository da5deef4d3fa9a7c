/*
 * Checks that SessionData stores a new state, publishes STATE_CHANGED for every assignment, and
 * does so synchronously. StateListener records both the state in the payload and the state the
 * session holds at that moment. It can also set a further state from inside the handler, which
 * makes SetState re-enter itself. A last case pins the values of a newly built session.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "game/core/MiniBus.h"
#include "game/model/SessionData.h"
#include "support/GameEngine.h"

namespace {

using game::EventPayload;
using game::GameEvent;
using game::MiniBus;
using game::SessionData;
using game::SessionState;

struct StateListener {
  SessionData* session = nullptr;
  std::vector<SessionState> published;
  std::vector<SessionState> stored;  // what the record held during the delivery
  // Off by default, so that only the re-entrancy case changes the state from within a delivery.
  bool moveOnToPlay = false;

  void OnStateChanged(const EventPayload& payload) {
    published.push_back(payload.Get<SessionState>("state"));
    stored.push_back(session->state());
    // A handler that sets a new state, as the state machine does on START.
    if (moveOnToPlay && session->state() == SessionState::START) {
      // The nested call delivers PLAY to this same handler, where the START condition is false, so
      // the recursion ends after one level.
      session->SetState(SessionState::PLAY);
    }
  }
};

class SessionDataTest : public testing::Test {
 protected:
  // The session pointer is set before subscribing, because the handler dereferences it on the
  // first delivery.
  SessionDataTest() {
    listener_.session = &session_;
    MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED,
                              MiniBus::Handler::Bind<&StateListener::OnStateChanged>(&listener_));
  }

  testing_support::GameEngine engine_;
  SessionData session_;
  StateListener listener_;
};

TEST_F(SessionDataTest, EveryAssignmentOfTheStatePublishesItAfterStoringIt) {
  session_.SetState(SessionState::PLAY);
  session_.SetState(SessionState::PLAY);
  session_.SetState(SessionState::START);  // no check of the transition

  const std::vector<SessionState> expected = {SessionState::PLAY, SessionState::PLAY,
                                              SessionState::START};
  EXPECT_EQ(listener_.published, expected);
  // The session starts at START, so publishing before storing would have recorded START, PLAY,
  // PLAY instead.
  EXPECT_EQ(listener_.stored, expected);
}

TEST_F(SessionDataTest, HandlersOfTheNewStateRunInsideTheAssignment) {
  listener_.moveOnToPlay = true;
  session_.SetState(SessionState::START);

  // SetState(START) stores START and publishes; the handler then sets PLAY before the outer call
  // returns. PLAY survives only if the outer call writes nothing to the state after publishing.
  EXPECT_EQ(session_.state(), SessionState::PLAY);
  EXPECT_EQ(listener_.published,
            (std::vector<SessionState>{SessionState::START, SessionState::PLAY}));
}

TEST_F(SessionDataTest, ANewSessionIsAtStartWithNothingInIt) {
  // A second session, built while the listener is already subscribed, so an announcement from its
  // constructor would be heard.
  const SessionData fresh;
  EXPECT_EQ(fresh.state(), SessionState::START);
  EXPECT_TRUE(listener_.published.empty()) << "constructing a session announces nothing";
  EXPECT_FALSE(fresh.isPlayable || fresh.isLevelCompleted || fresh.isSessionOver ||
               fresh.isPaused || fresh.touchDown || fresh.isFinalJump ||
               fresh.checkForPerfectScore);
  // The start value of both input positions is (-5000, -5000), not the origin, so zero cannot be
  // taken as "no input yet".
  EXPECT_EQ(fresh.inputStartPos, engine::Vec2(-5000, -5000));
  EXPECT_EQ(fresh.inputLastPos, engine::Vec2(-5000, -5000));
  EXPECT_EQ(fresh.score, 0);
  EXPECT_EQ(fresh.levelLength, 0.0f);
  EXPECT_EQ(fresh.startPos, engine::Vec3(0, 0, 0));
  EXPECT_EQ(fresh.nailColor, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(fresh.player, nullptr);
  EXPECT_EQ(fresh.level, nullptr);
  EXPECT_EQ(fresh.finalPolishContainer, nullptr);
  EXPECT_EQ(fresh.roundBlock, nullptr);
  EXPECT_EQ(fresh.lastboard, nullptr);
  EXPECT_TRUE(fresh.paintboards.empty() && fresh.platforms.empty() && fresh.starboards.empty() &&
              fresh.stars.empty());
}

}  // namespace
