/*
 * Checks that PlayerData's setters store a value and then announce it on MiniBus, while writes to
 * its plain fields stay silent. A Recorder subscribed to an event copies each payload and, during
 * the delivery, reads the record back through its player pointer. Comparing the two shows the
 * order of storing and publishing. The fixture keeps an engine alive around the player and its
 * recorder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/app/Engine.h"
#include "game/core/MiniBus.h"
#include "game/model/GameElementType.h"
#include "game/model/PlayerData.h"
#include "support/GameEngine.h"

namespace {

using game::EventPayload;
using game::GameEvent;
using game::MiniBus;
using game::PlayerData;

// Keeps every publication of one event, with what the record held while it was delivered.
struct Recorder {
  // Must be set before the first event arrives, because On dereferences it without a check.
  PlayerData* player = nullptr;
  std::vector<EventPayload> payloads;
  std::vector<int> softSeen, levelSeen;
  std::vector<float> progressSeen;

  void On(const EventPayload& payload) {
    payloads.push_back(payload);
    softSeen.push_back(player->softCurrency());
    levelSeen.push_back(player->Level);
    progressSeen.push_back(player->levelProgress());
  }
};

class PlayerDataTest : public testing::Test {
 protected:
  // Every call binds the same recorder_, so a test that listened to two events would get their
  // payloads mixed in one list.
  Recorder& Listen(GameEvent event) {
    recorder_.player = &player_;
    MiniBus::SubscribeToEvent(event, MiniBus::Handler::Bind<&Recorder::On>(&recorder_));
    return recorder_;
  }

  // Declared first, so the engine is built before the player and the recorder and destroyed after
  // them.
  testing_support::GameEngine engine_;
  PlayerData player_;
  Recorder recorder_;
};

TEST_F(PlayerDataTest, ANewPlayerStartsAtLevelOneWithNothing) {
  EXPECT_EQ(player_.Level, 1);
  EXPECT_EQ(player_.level(), 1);
  EXPECT_EQ(player_.hardCurrency, 0);
  EXPECT_EQ(player_.highScore, 0);
  EXPECT_EQ(player_.name, "Player");
  EXPECT_EQ(player_.softCurrency(), 0);
  EXPECT_EQ(player_.levelProgress(), 0.0f);
}

TEST_F(PlayerDataTest, SoftCurrencyPublishesEveryAssignmentAfterStoringIt) {
  Recorder& heard = Listen(GameEvent::UPDATE_SOFTCURRENCY);
  player_.SetSoftCurrency(30);
  player_.SetSoftCurrency(30);  // the same value is announced again
  player_.SetSoftCurrency(-5);  // neither clamped nor checked

  ASSERT_EQ(heard.payloads.size(), 3u);
  EXPECT_EQ(heard.payloads[0].Get<int>("softCurrency"), 30);
  EXPECT_EQ(heard.payloads[1].Get<int>("softCurrency"), 30);
  EXPECT_EQ(heard.payloads[2].Get<int>("softCurrency"), -5);
  EXPECT_EQ(heard.payloads[0].size(), 1u);
  // Shows the order: had the setter published before storing, the handler would have read 0, 30,
  // 30.
  EXPECT_EQ(heard.softSeen, (std::vector<int>{30, 30, -5}));
}

TEST_F(PlayerDataTest, LevelProgressPublishesTheProgressAndThePlayerType) {
  Recorder& heard = Listen(GameEvent::UPDATE_PROGRESS);
  player_.SetLevelProgress(0);
  player_.SetLevelProgress(0);
  player_.SetLevelProgress(12.5f);

  ASSERT_EQ(heard.payloads.size(), 3u);
  for (const EventPayload& p : heard.payloads) {
    EXPECT_EQ(p.size(), 2u);
    EXPECT_EQ(p.Get<game::GameElementType>("type"), game::GameElementType::PLAYER);
  }
  EXPECT_EQ(heard.payloads[2].Get<float>("progress"), 12.5f);
  // The values are exactly representable as floats, so comparing them with == is sound.
  EXPECT_EQ(heard.progressSeen, (std::vector<float>{0, 0, 12.5f}));
}

TEST_F(PlayerDataTest, LevelWritesTheFieldAndPublishesEveryAssignment) {
  Recorder& heard = Listen(GameEvent::UPDATE_LEVEL);
  player_.SetLevel(2);
  player_.SetLevel(2);

  EXPECT_EQ(player_.Level, 2);
  ASSERT_EQ(heard.payloads.size(), 2u);
  EXPECT_EQ(heard.payloads[1].Get<int>("level"), 2);
  // The player starts at level 1, so publishing before storing would have given 1, 2 here.
  EXPECT_EQ(heard.levelSeen, (std::vector<int>{2, 2}));
}

TEST_F(PlayerDataTest, EachSetterPublishesOnlyItsOwnEvent) {
  struct Case {
    GameEvent event;
    std::function<void(PlayerData&)> assign;
  };
  const Case cases[] = {
      {GameEvent::UPDATE_SOFTCURRENCY, [](PlayerData& p) { p.SetSoftCurrency(1); }},
      {GameEvent::UPDATE_PROGRESS, [](PlayerData& p) { p.SetLevelProgress(1); }},
      {GameEvent::UPDATE_LEVEL, [](PlayerData& p) { p.SetLevel(1); }},
  };
  // Sized up front because the handlers keep the addresses of the elements; growing the vector
  // later could move them.
  std::vector<Recorder> recorders(3);
  for (std::size_t i = 0; i < 3; ++i) {
    recorders[i].player = &player_;
    MiniBus::SubscribeToEvent(cases[i].event, MiniBus::Handler::Bind<&Recorder::On>(&recorders[i]));
  }
  for (std::size_t i = 0; i < 3; ++i) {
    cases[i].assign(player_);
    for (std::size_t j = 0; j < 3; ++j) {
      // The counts after each setter are 1,0,0 then 1,1,0 then 1,1,1. The last setter assigns
      // level 1, which the player already has, and is still heard.
      EXPECT_EQ(recorders[j].payloads.size(), j <= i ? 1u : 0u) << "after setter " << i;
    }
  }
}

// Writing a direct field is not an assignment of a property: nothing is announced.
TEST_F(PlayerDataTest, PlainFieldsPublishNothing) {
  Recorder& heard = Listen(GameEvent::UPDATE_LEVEL);
  player_.Level = 9;
  player_.hardCurrency = 4;
  EXPECT_TRUE(heard.payloads.empty());
  // level() reads the same value as the public field, so a direct write shows there even though no
  // event was sent.
  EXPECT_EQ(player_.level(), 9);
}

}  // namespace
