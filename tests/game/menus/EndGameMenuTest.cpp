/*
 * Drives the end menu through won and lost levels and checks its title, its coin count and when
 * Continue appears. Setting the session to END_ANIMATION brings the menu up, while a later
 * SetSoftCurrency stands for the payout and starts the count-up, so the tests do these two steps
 * in that order. Time moves in frames of 1/16 s, which lets a test name the exact frame on which
 * something changes. The last tests press Continue with an advert ready, with none ready, and with
 * no ads facade at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameMenusScene.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/menus/EndGameMenu.h"

namespace {

using game::SessionState;
using gamemenus::FramesFor;
using gamemenus::GameMenusScene;

class EndGameMenuTest : public GameMenusScene {
 protected:
  // A level that reaches its end animation, won or lost: the main menu brings up the end
  // menu, whose fade-in then ends.
  void EndLevel(bool won) {
    session().SetState(SessionState::PLAY);
    Seconds(gamemenus::kFadeSeconds);
    // Has to be set before the state changes: the end menu comes up inside SetState, with no frame
    // in between.
    session().isLevelCompleted = won;
    session().SetState(SessionState::END_ANIMATION);
    ASSERT_EQ(manager->GetActiveMenu(), endMenu);
    Seconds(gamemenus::kFadeSeconds);
  }
  // The next level's session, from the main menu to play, as the level pipeline runs it.
  void NextLevel() {
    // Destroys the previous session, so a reference taken from session() earlier must not be used
    // after this call.
    data.sessionData = std::make_unique<game::SessionData>();
    manager->Present<game::MainMenu>();
    session().SetState(SessionState::START);
    Seconds(gamemenus::kFadeSeconds);
  }
  float CounterScale() const { return endMenu->startCount->transform().localScale().x; }
  bool ContinueShown() const { return Shown(endMenu->continueButton); }
};

TEST_F(EndGameMenuTest, AWonLevelCountsUpFrom40To52InTwoSecondsWhilePulsingTwice) {
  EndLevel(true);
  EXPECT_FALSE(Shown(endMenu->gameOverText));
  EXPECT_FALSE(ContinueShown());
  Seconds(0.75f);  // the stars fly; the payout comes later
  EXPECT_FALSE(ContinueShown());
  ASSERT_EQ(endMenu->startCount->text(), "40");

  // The title is expected straight after this call, before another frame runs.
  data.playerData->SetSoftCurrency(52);
  EXPECT_TRUE(Shown(endMenu->gameOverText));
  EXPECT_EQ(endMenu->gameOverText->text(), "You Win!");

  // Out-circular up, in-circular down: half-way through a quarter both stand at 1.1732.
  struct Checkpoint {
    float seconds;
    const char* count;
    float scale;
    bool continueShown;
  };
  // The count is linear and cut to a whole number: at 0.25 s it is 40 + 12 * 0.125 = 41.5, shown
  // as 41. A pulse lasts one second, half up and half down. At 1.9375 s the second one is 0.875 of
  // its way down, so the scale is 1.2 - 0.2 * 0.5159 = 1.0968.
  const Checkpoint checkpoints[] = {
      {0.25f, "41", 1.1732f, false}, {0.5f, "43", 1.2f, false}, {0.75f, "44", 1.1732f, false},
      {1.0f, "46", 1.0f, false},     {1.5f, "49", 1.2f, false}, {1.9375f, "51", 1.0968f, false},
      {2.0f, "52", 1.0f, true},
  };
  int frames = 0;
  for (const Checkpoint& c : checkpoints) {
    SCOPED_TRACE(c.seconds);
    // Checkpoints are measured from the payout, so just the frames since the previous one are run:
    // 0.5 s is frame 8, 4 more than 0.25 s.
    Frames(FramesFor(c.seconds) - frames);
    frames = FramesFor(c.seconds);
    EXPECT_EQ(endMenu->startCount->text(), c.count);
    EXPECT_NEAR(CounterScale(), c.scale, 1e-3f);
    EXPECT_EQ(ContinueShown(), c.continueShown);
  }
}

// Past 2^24 a float no longer holds every whole number; the count must still end on the
// balance itself, the largest int included.
TEST_F(EndGameMenuTest, ALargeBalanceIsCountedUpToItsExactValue) {
  // 16777217 is 2^24 + 1, the first whole number a float cannot hold; 2147483647 would round up to
  // 2^31, which no longer fits an int.
  for (const int total : {16777217, 2147483646, 2147483647}) {
    SCOPED_TRACE(total);
    EndLevel(true);
    data.playerData->SetSoftCurrency(total);
    Frames(FramesFor(2.0f));
    EXPECT_EQ(endMenu->startCount->text(), std::to_string(total));
    NextLevel();
  }
}

TEST_F(EndGameMenuTest, ALostLevelKeepsItsCountAndBringsContinueUpAtOnce) {
  EndLevel(false);
  // A lost level adds no coins, so the same balance is written back; this still counts as the
  // payout that lets Continue appear.
  data.playerData->SetSoftCurrency(data.playerData->softCurrency());
  EXPECT_EQ(endMenu->gameOverText->text(), "You Lost!");
  EXPECT_TRUE(Shown(endMenu->gameOverText));
  Frames(1);
  EXPECT_TRUE(ContinueShown());
  EXPECT_EQ(endMenu->startCount->text(), "40");
  EXPECT_FLOAT_EQ(CounterScale(), 1.0f);
}

TEST_F(EndGameMenuTest, FromTheSecondLevelOnTheTitleShowsAtOnceButContinueWaitsForTheCountUp) {
  EndLevel(true);
  data.playerData->SetSoftCurrency(52);
  Seconds(2);
  ASSERT_TRUE(ContinueShown());
  Click(endMenu->continueButton);
  ASSERT_EQ(session().state(), SessionState::END);

  NextLevel();
  EndLevel(true);
  EXPECT_FALSE(ContinueShown()) << "hidden again when the menu comes up";
  EXPECT_TRUE(Shown(endMenu->gameOverText)) << "the title is there from the start";
  EXPECT_EQ(endMenu->gameOverText->text(), "You Win!");
  Seconds(1);
  EXPECT_FALSE(ContinueShown()) << "no reward paid yet";

  data.playerData->SetSoftCurrency(64);
  // The count-up takes 32 frames; stopping at 31 proves that Continue appears on the last one and
  // not sooner.
  Frames(FramesFor(2) - 1);
  EXPECT_FALSE(ContinueShown());
  Frames(1);
  EXPECT_TRUE(ContinueShown());
  EXPECT_EQ(endMenu->startCount->text(), "64");
  EXPECT_EQ(session().state(), SessionState::END_ANIMATION) << "nothing ended the level early";
}

TEST_F(EndGameMenuTest, ContinuePressedTwiceEndsTheLevelOnce) {
  AddBusiness();  // first launch: no interstitial for a minute
  EndLevel(false);
  data.playerData->SetSoftCurrency(40);
  Frames(1);
  // Throws away the state changes announced by EndLevel, so that the next Take() holds just what
  // the click caused.
  bus->Take();

  Click(endMenu->continueButton);
  EXPECT_EQ(session().state(), SessionState::END);
  EXPECT_EQ(bus->Take(), std::vector<std::string>{"STATE_CHANGED 4"});

  Click(endMenu->continueButton);
  EXPECT_EQ(bus->Take(), std::vector<std::string>{}) << "already END";

  // From here on session() must not be called, as it dereferences this pointer.
  data.sessionData.reset();  // the ended session's record is gone
  Click(endMenu->continueButton);
  EXPECT_EQ(bus->Take(), std::vector<std::string>{});
}

TEST_F(EndGameMenuTest, WithAnAdvertReadyContinueEndsTheLevelWhenTheAdvertCloses) {
  AddBusiness();
  // Moves real time on by 61 s, so it runs before the level ends and leaves the end menu's own
  // timing alone.
  MakeAnAdReady();
  EndLevel(false);
  data.playerData->SetSoftCurrency(40);
  Frames(1);

  Click(endMenu->continueButton);
  EXPECT_TRUE(engine::Engine::Get<sdk::MediationAgent>().isShowingAd());
  EXPECT_EQ(session().state(), SessionState::END_ANIMATION);
  Seconds(gamemenus::TestAdSettings().interstitialDurationSeconds);
  EXPECT_FALSE(engine::Engine::Get<sdk::MediationAgent>().isShowingAd());
  EXPECT_EQ(session().state(), SessionState::END);
}

TEST_F(EndGameMenuTest, WithoutTheAdsFacadeContinueStillEndsTheLevel) {
  EndLevel(false);
  data.playerData->SetSoftCurrency(40);
  Frames(1);
  // Has to exist before the click in order to catch the message logged during it.
  engine::LogCapture log;
  Click(endMenu->continueButton);
  EXPECT_EQ(session().state(), SessionState::END);
  EXPECT_TRUE(log.Contains("no ads object"));
}

}  // namespace
