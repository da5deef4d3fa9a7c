/*
 * Tests the event bus through which parts of the game notify each other: who is called, in what
 * order, and with which payload. Each Subscriber writes its name into a journal shared by the
 * test, so one comparison of that journal checks both the calls and their order. An optional
 * action lets a subscriber change the bus, publish again or throw in the middle of a delivery. The
 * bus is static and is cleared when the engine goes, which is why an engine is present even though
 * no frame is run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "game/core/MiniBus.h"
#include "support/GameEngine.h"

namespace {

using game::EventPayload;
using game::GameEvent;
using game::MiniBus;

// A subscriber that writes its name into a shared journal and then runs an optional action.
struct Subscriber {
  std::string name;
  std::vector<std::string>* journal = nullptr;
  std::function<void(const EventPayload&)> action;
  // Kept only to compare addresses. The payload belongs to the publisher and may be gone once the
  // publication returns, so it must not be read through this pointer later.
  const EventPayload* lastPayload = nullptr;

  void OnEvent(const EventPayload& payload) {
    lastPayload = &payload;
    // The name is written before the action runs, so a handler that throws or publishes again
    // still appears at its own place in the journal.
    journal->push_back(name);
    if (action) action(payload);
  }
  void OnOther(const EventPayload&) { journal->push_back(name + ".other"); }

  // A handler is the pair of object and method, and one built anew matches the one subscribed
  // earlier; unsubscribing relies on that. It holds the object's address, so a subscriber must not
  // be moved or destroyed while it is subscribed.
  MiniBus::Handler Handler() { return MiniBus::Handler::Bind<&Subscriber::OnEvent>(this); }
  MiniBus::Handler OtherHandler() { return MiniBus::Handler::Bind<&Subscriber::OnOther>(this); }
};

class MiniBusTest : public testing::Test {
 protected:
  Subscriber Make(std::string name) { return Subscriber{std::move(name), &journal_, {}}; }

  testing_support::GameEngine engine_;  // clears the bus when the test ends
  std::vector<std::string> journal_;
};

TEST_F(MiniBusTest, DeliversInSubscriptionOrderToThatEventOnly) {
  Subscriber a = Make("a"), b = Make("b"), c = Make("c");
  // b is subscribed before a, so an order taken from the names or from the declarations would not
  // pass.
  MiniBus::SubscribeToEvent(GameEvent::UPDATE_LEVEL, b.Handler());
  MiniBus::SubscribeToEvent(GameEvent::UPDATE_LEVEL, a.Handler());
  MiniBus::SubscribeToEvent(GameEvent::UPDATE_PROGRESS, c.Handler());

  MiniBus::PublishGameEvent(GameEvent::UPDATE_LEVEL, EventPayload{{"level", 3}});

  EXPECT_EQ(journal_, (std::vector<std::string>{"b", "a"}));
}

TEST_F(MiniBusTest, EveryHandlerGetsThePublishersPayloadObject) {
  Subscriber a = Make("a"), b = Make("b");
  MiniBus::SubscribeToEvent(GameEvent::UPDATE_LEVEL, a.Handler());
  MiniBus::SubscribeToEvent(GameEvent::UPDATE_LEVEL, b.Handler());
  // A named payload rather than a temporary, because its address is compared after the
  // publication.
  const EventPayload payload{{"level", 9}};

  MiniBus::PublishGameEvent(GameEvent::UPDATE_LEVEL, payload);

  EXPECT_EQ(a.lastPayload, &payload);
  EXPECT_EQ(b.lastPayload, &payload);
}

TEST_F(MiniBusTest, APublicationWithoutPayloadCarriesAnEmptyOne) {
  Subscriber a = Make("a");
  bool wasEmpty = false;
  // Emptiness is read inside the handler, while the payload is sure to exist. The flag starts as
  // false, so a handler that is never called fails the test too.
  a.action = [&](const EventPayload& p) { wasEmpty = p.empty(); };
  MiniBus::SubscribeToEvent(GameEvent::HOME_BUTTON_CLICK, a.Handler());

  MiniBus::PublishGameEvent(GameEvent::HOME_BUTTON_CLICK);

  EXPECT_EQ(journal_.size(), 1u);
  EXPECT_TRUE(wasEmpty);
}

TEST_F(MiniBusTest, PublishingAnEventNobodySubscribedToDoesNothing) {
  MiniBus::PublishGameEvent(GameEvent::FEVER_UPDATED);
  // Publishing adds no subscriber, and asking for the count of an event without a list gives 0.
  EXPECT_EQ(MiniBus::SubscriberCount(GameEvent::FEVER_UPDATED), 0u);
}

TEST_F(MiniBusTest, DuplicateSubscriptionsAreCalledTwiceUntilOneIsRemoved) {
  Subscriber a = Make("a");
  MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED, a.Handler());
  MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED, a.Handler());
  MiniBus::PublishGameEvent(GameEvent::STATE_CHANGED);
  EXPECT_EQ(journal_.size(), 2u);

  // Removes one of the two equal entries, not both, so a subscriber has to unsubscribe as often as
  // it subscribed.
  MiniBus::UnsubscribeFromEvent(GameEvent::STATE_CHANGED, a.Handler());
  journal_.clear();
  MiniBus::PublishGameEvent(GameEvent::STATE_CHANGED);
  EXPECT_EQ(journal_.size(), 1u);
}

TEST_F(MiniBusTest, UnsubscribingWhatIsNotThereChangesNothing) {
  Subscriber a = Make("a"), b = Make("b");
  MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED, a.Handler());

  MiniBus::UnsubscribeFromEvent(GameEvent::STATE_CHANGED, b.Handler());       // never subscribed
  MiniBus::UnsubscribeFromEvent(GameEvent::STATE_CHANGED, a.OtherHandler());  // other method
  MiniBus::UnsubscribeFromEvent(GameEvent::UPDATE_BOOST, a.Handler());        // event without list

  MiniBus::PublishGameEvent(GameEvent::STATE_CHANGED);
  // After the three calls that match nothing, a is still subscribed and is called exactly once.
  EXPECT_EQ(journal_, (std::vector<std::string>{"a"}));
  EXPECT_EQ(MiniBus::SubscriberCount(GameEvent::UPDATE_BOOST), 0u);
}

TEST_F(MiniBusTest, UnsubscribeRemovesOnlyTheHandlerOfThatOwnerAndMethod) {
  Subscriber a = Make("a");
  MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED, a.Handler());
  // The owner is the same and only the method differs, so matching by owner alone would remove
  // both.
  MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED, a.OtherHandler());

  MiniBus::UnsubscribeFromEvent(GameEvent::STATE_CHANGED, a.Handler());
  MiniBus::PublishGameEvent(GameEvent::STATE_CHANGED);

  EXPECT_EQ(journal_, (std::vector<std::string>{"a.other"}));
}

TEST_F(MiniBusTest, HandlerUnsubscribedByAnEarlierOneIsStillCalledInThatDelivery) {
  Subscriber a = Make("a"), b = Make("b");
  // The delivery goes by the list as it stood when it began: the first publication still reaches
  // b, the second does not. A subscriber must therefore stay alive until the running delivery
  // ends, even after it has been unsubscribed.
  a.action = [&](const EventPayload&) {
    MiniBus::UnsubscribeFromEvent(GameEvent::STATE_CHANGED, b.Handler());
  };
  MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED, a.Handler());
  MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED, b.Handler());

  MiniBus::PublishGameEvent(GameEvent::STATE_CHANGED);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a", "b"}));

  journal_.clear();
  MiniBus::PublishGameEvent(GameEvent::STATE_CHANGED);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a"}));
}

TEST_F(MiniBusTest, HandlerSubscribedDuringADeliveryIsFirstCalledByTheNext) {
  Subscriber a = Make("a"), late = Make("late");
  bool subscribed = false;
  a.action = [&](const EventPayload&) {
    // Without the flag, the second delivery would subscribe late once more.
    if (subscribed) return;
    subscribed = true;
    MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED, late.Handler());
  };
  MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED, a.Handler());

  MiniBus::PublishGameEvent(GameEvent::STATE_CHANGED);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a"}));

  MiniBus::PublishGameEvent(GameEvent::STATE_CHANGED);
  // The first a is from the first publication; the second publication adds a and then late, which
  // is now in the list from the start.
  EXPECT_EQ(journal_, (std::vector<std::string>{"a", "a", "late"}));
}

TEST_F(MiniBusTest, APublicationFromAHandlerIsDeliveredInFullBeforeTheOuterOneGoesOn) {
  Subscriber first = Make("first"), second = Make("second");
  first.action = [&](const EventPayload& p) {
    // Only depth 0 publishes again; without this check the handler would call itself without end.
    if (p.Get<int>("depth") == 0) {
      MiniBus::PublishGameEvent(GameEvent::STATE_CHANGED, EventPayload{{"depth", 1}});
    }
  };
  second.action = [&](const EventPayload& p) {
    journal_.push_back("second saw depth " + std::to_string(p.Get<int>("depth")));
  };
  MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED, first.Handler());
  MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED, second.Handler());

  MiniBus::PublishGameEvent(GameEvent::STATE_CHANGED, EventPayload{{"depth", 0}});

  // first gets depth 0 and publishes depth 1, which runs through first and second before the outer
  // delivery reaches second. A later subscriber thus sees the inner event before the outer one, so
  // handlers cannot count on receiving nested events in the order they were published.
  EXPECT_EQ(journal_, (std::vector<std::string>{"first", "first", "second", "second saw depth 1",
                                                "second", "second saw depth 0"}));
}

TEST_F(MiniBusTest, AnExceptionInAHandlerEndsTheDeliveryAndReachesThePublisher) {
  Subscriber a = Make("a"), thrower = Make("thrower"), c = Make("c");
  // The publication carries no payload, so this read throws a PayloadError from inside the
  // handler.
  thrower.action = [](const EventPayload& p) { (void)p.Get<int>("missing"); };
  MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED, a.Handler());
  MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED, thrower.Handler());
  MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED, c.Handler());

  EXPECT_THROW(MiniBus::PublishGameEvent(GameEvent::STATE_CHANGED), game::PayloadError);
  // c is missing: the bus does not catch the exception, and the subscribers after the thrower are
  // skipped.
  EXPECT_EQ(journal_, (std::vector<std::string>{"a", "thrower"}));
}

TEST_F(MiniBusTest, AListStaysOnceMadeAndCountsItsHandlers) {
  Subscriber a = Make("a");
  MiniBus::SubscribeToEvent(GameEvent::UPDATE_LEVEL, a.Handler());
  MiniBus::SubscribeToEvent(GameEvent::UPDATE_LEVEL, a.Handler());
  EXPECT_EQ(MiniBus::SubscriberCount(GameEvent::UPDATE_LEVEL), 2u);
  MiniBus::UnsubscribeFromEvent(GameEvent::UPDATE_LEVEL, a.Handler());
  // Each call removes one entry, taking the count from 2 to 1 and then to 0.
  MiniBus::UnsubscribeFromEvent(GameEvent::UPDATE_LEVEL, a.Handler());
  EXPECT_EQ(MiniBus::SubscriberCount(GameEvent::UPDATE_LEVEL), 0u);

  // The now empty list takes new subscribers as before.
  MiniBus::SubscribeToEvent(GameEvent::UPDATE_LEVEL, a.Handler());
  MiniBus::PublishGameEvent(GameEvent::UPDATE_LEVEL);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a"}));
}

TEST(MiniBusLifetimeTest, SubscriptionsEndWithTheEngine) {
  // The journal and the subscriber outlive the engine, so a handler that was wrongly kept would
  // show up as a journal entry instead of reaching a destroyed object.
  std::vector<std::string> journal;
  Subscriber a{"a", &journal, {}};
  {
    testing_support::GameEngine engine;
    MiniBus::SubscribeToEvent(GameEvent::STATE_CHANGED, a.Handler());
  }
  // The count can be asked for between two engines, when none is running.
  EXPECT_EQ(MiniBus::SubscriberCount(GameEvent::STATE_CHANGED), 0u);
  testing_support::GameEngine next;
  // Publishing under a new engine shows that the old subscription does not come back with it.
  MiniBus::PublishGameEvent(GameEvent::STATE_CHANGED);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
