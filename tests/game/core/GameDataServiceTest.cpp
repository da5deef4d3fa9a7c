/*
 * Checks how the game's save text is read and written, using preferences kept in memory and a
 * captured log. A test puts text under "save_game", loads it through the service, then looks at
 * four results: the player, the text now stored, any copy kept under "save_game.corrupt", and the
 * logged lines. Preferences and log live as long as the fixture, so tests that try several texts
 * clear the log and delete the kept copy between rounds. The expected strings are compared
 * exactly, which ties these tests to the member order, number format and wording the service uses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Dbg.h"
#include "game/core/GameDataService.h"
#include "game/core/MiniBus.h"
#include "game/model/Progress.h"
#include "support/GameEngine.h"
#include "support/LoggableScope.h"
#include "support/MemoryPrefs.h"

namespace {

using game::GameData;
using game::GameDataService;

// The comparison is of whole strings, so member order and the form of the numbers (0 against 0.0)
// count as well as the values. "Level" and "level" are two separate members and both are written.
constexpr const char* kNewPlayer =
    R"({"Level":1,"hardCurrency":0,"highScore":0,"name":"Player","softCurrency":0,)"
    R"("levelProgress":0.0,"level":1})";

class GameDataServiceTest : public testing::Test {
 protected:
  // Replaces only the "save_game" entry. Copies kept by earlier loads in the same test stay, which
  // loops over several texts must allow for.
  GameData LoadFrom(const std::string& saveText) {
    engine::Prefs::SetString("save_game", saveText);
    return service_.LoadGame();
  }
  // Returns void because ASSERT_NE needs that. A null player ends this helper only, not the
  // calling test, so a caller should not count on playerData after it. `what` names the case in
  // the failure message.
  static void ExpectNewPlayer(const GameData& data, const std::string& what) {
    ASSERT_NE(data.playerData, nullptr) << what;
    EXPECT_EQ(data.playerData->Level, 1) << what;
    EXPECT_EQ(data.playerData->softCurrency(), 0) << what;
    EXPECT_EQ(data.playerData->name, "Player") << what;
  }

  testing_support::LoggableScope loggable_;
  // Must be declared before engine_, whose initializer takes it: members are built in declaration
  // order. The test keeps its own pointer so that it can see what has reached the store behind the
  // preferences.
  std::shared_ptr<engine::PrefsEntries> saved_ = std::make_shared<engine::PrefsEntries>();
  testing_support::GameEngine engine_{testing_support::MemoryPrefsOptions(saved_)};
  GameDataService service_;
  engine::LogCapture capture_;
};

TEST_F(GameDataServiceTest, AFirstStartMakesANewPlayerWhoSavesAsTheKnownText) {
  GameData data = service_.LoadGame();

  ExpectNewPlayer(data, "first start");
  ASSERT_NE(data.configData, nullptr);
  EXPECT_EQ(data.sessionData, nullptr);
  EXPECT_TRUE(capture_.Contains("<color=#FF1493>[GameDataService] : Created new player</color>"));

  service_.SaveGame(data);
  EXPECT_EQ(engine::Prefs::GetString("save_game"), kNewPlayer);
  EXPECT_TRUE(capture_.Contains(std::string("Saved player => ") + kNewPlayer));
}

// SaveGame changes the value the preferences hold, while the backing entries receive it only with
// Prefs::Save(). Code that needs the save to reach the store has to flush it itself.
TEST_F(GameDataServiceTest, SavingDoesNotFlushTheStore) {
  GameData data = service_.LoadGame();
  service_.SaveGame(data);
  EXPECT_FALSE(saved_->contains("save_game"));
  engine::Prefs::Save();
  EXPECT_TRUE(saved_->contains("save_game"));
}

TEST_F(GameDataServiceTest, APartialSaveLoadsWhatItHasAndDefaultsTheRest) {
  // Missing and unknown members are not damage: they set nothing aside, and the player counts as
  // loaded, not created.
  GameData data = LoadFrom(R"({"Level":7,"level":7,"unknown":{"x":[1,2]}})");

  EXPECT_TRUE(capture_.Contains(R"(Loaded player => {"Level":7,"level":7,)"));
  EXPECT_FALSE(capture_.Contains("Created new player"));
  EXPECT_EQ(data.playerData->Level, 7);
  EXPECT_EQ(data.playerData->level(), 7);
  EXPECT_EQ(data.playerData->softCurrency(), 0);
  EXPECT_EQ(data.playerData->levelProgress(), 0.0f);
  EXPECT_EQ(data.playerData->name, "Player");
  EXPECT_FALSE(engine::Prefs::HasKey("save_game.corrupt"));
}

// What a newer game (or a player) added to the save survives this game's saves, in its
// order after the known members; a pad of any size is kept whole, and the log shows only its
// start.
TEST_F(GameDataServiceTest, UnknownMembersSurviveEverySave) {
  // Far longer than the 5000 characters allowed for a log line below, so a line that carried the
  // whole save would fail the test.
  const std::string pad(300000, 'p');
  const std::string text = R"({"skins":["gold"],"Level":7,"level":7,"pad":")" + pad + R"("})";
  GameData data = LoadFrom(text);
  EXPECT_EQ(data.playerData->Level, 7);
  EXPECT_FALSE(engine::Prefs::HasKey("save_game.corrupt"));

  data.playerData->SetLevel(8);
  service_.SaveGame(data);
  // Left without its closing brace so that the unknown members can be appended. "skins" stood
  // first in the loaded text but is expected after "level" here.
  const std::string known =
      R"({"Level":8,"hardCurrency":0,"highScore":0,"name":"Player","softCurrency":0,)"
      R"("levelProgress":0.0,"level":8)";
  EXPECT_EQ(engine::Prefs::GetString("save_game"),
            known + R"(,"skins":["gold"],"pad":")" + pad + R"("})");
  for (const std::string& line : capture_.lines()) EXPECT_LT(line.size(), 5000u);
  EXPECT_TRUE(capture_.Contains("Saved player => " + known + R"(,"skins":["gold"],"pad":"ppp)"));
  EXPECT_TRUE(capture_.Contains("characters in all)"));

  // Loaded again and saved again: the same text.
  GameData again = service_.LoadGame();
  service_.SaveGame(again);
  EXPECT_EQ(engine::Prefs::GetString("save_game"),
            known + R"(,"skins":["gold"],"pad":")" + pad + R"("})");
}

// Which of two values was meant cannot be known: the member starts afresh and the text is kept
// like any other the game could not read whole.
TEST_F(GameDataServiceTest, AMemberGivenTwiceWithDifferentValuesKeepsTheTextAside) {
  // Neither 500 nor 3 wins: Level falls back to 1, while softCurrency, given once, still loads as
  // 90.
  const std::string text = R"({"Level":500,"softCurrency":90,"Level":3})";
  GameData data = LoadFrom(text);
  EXPECT_EQ(data.playerData->Level, 1);
  EXPECT_EQ(data.playerData->softCurrency(), 90);
  EXPECT_EQ(engine::Prefs::GetString("save_game.corrupt"), text);
  EXPECT_EQ(service_.loadProblem(),
            "part of the save game could not be read (Level), so those start afresh; its text "
            "is kept under \"save_game.corrupt\"");
}

TEST_F(GameDataServiceTest, ATextWithoutARecordMakesANewPlayer) {
  for (const char* text : {"null", "", "  \n"}) {
    // Without this, the "Created new player" line of the previous round would satisfy the check
    // for this one.
    capture_.Clear();
    GameData data = LoadFrom(text);
    ExpectNewPlayer(data, text);
    EXPECT_TRUE(capture_.Contains("Created new player")) << text;
    EXPECT_FALSE(engine::Prefs::HasKey("save_game.corrupt")) << text;
  }
}

TEST_F(GameDataServiceTest, AnEntryHoldingANumberMakesANewPlayer) {
  // The entry exists but holds an int instead of a string. Loading must still end in a usable new
  // player.
  engine::Prefs::SetInt("save_game", 5);
  GameData data = service_.LoadGame();
  ExpectNewPlayer(data, "number entry");
  EXPECT_TRUE(capture_.Contains("Created new player"));
}

TEST_F(GameDataServiceTest, AnUnreadableTextStartsANewPlayerAndIsKept) {
  // The first four are broken JSON; the last three are valid JSON whose top level is an array, a
  // number or a string instead of an object. Both kinds are treated alike.
  for (const char* text :
       {"{", "not json", R"({"Level":})", R"({"Level":3,})", "[1,2]", "42", R"("Level")"}) {
    capture_.Clear();
    // A copy left by the previous round would push this one to a numbered key such as
    // "save_game.corrupt.2", and the check of the plain key would see the old text.
    engine::Prefs::DeleteKey("save_game.corrupt");
    GameData data = LoadFrom(text);

    ExpectNewPlayer(data, text);
    EXPECT_EQ(engine::Prefs::GetString("save_game.corrupt"), text);
    EXPECT_EQ(engine::Prefs::GetString("save_game"), text)
        << "the original text went before a save";
    EXPECT_EQ(capture_.Count("<color=#FF1493>"), 3) << text;  // loaded, kept, created
    EXPECT_TRUE(capture_.Contains("save_game.corrupt")) << text;
    EXPECT_EQ(service_.loadProblem(),
              "the save game could not be read, so a new player starts; its text is kept under "
              "\"save_game.corrupt\"")
        << text;
  }
  LoadFrom(R"({"Level":4})");
  EXPECT_EQ(service_.loadProblem(), "") << "a readable save after an unreadable one";
}

TEST_F(GameDataServiceTest, AnUnreadableTextIsStillLoggedWhenTheGameLogIsOff) {
  game::Dbg::isLoggable = false;
  LoadFrom("{oops");
  // Of the three lines an unreadable text normally logs, only the one about the kept copy is left,
  // so the player's lost progress can still be traced.
  EXPECT_EQ(capture_.lines().size(), 1u);
  EXPECT_TRUE(capture_.Contains("save_game.corrupt"));
}

TEST_F(GameDataServiceTest, MembersOfTheWrongKindKeepTheirDefaultsAndTheRestLoads) {
  const std::string text =
      R"({"Level":"seven","hardCurrency":2.5,"highScore":40,"name":5,"softCurrency":12,)"
      R"("levelProgress":"far","level":null})";
  GameData data = LoadFrom(text);

  const game::PlayerData& p = *data.playerData;
  EXPECT_EQ(p.Level, 1);
  EXPECT_EQ(p.hardCurrency, 0);
  EXPECT_EQ(p.highScore, 40);
  EXPECT_EQ(p.name, "Player");
  EXPECT_EQ(p.softCurrency(), 12);
  EXPECT_EQ(p.levelProgress(), 0.0f);
  EXPECT_FALSE(capture_.Contains("Created new player"));
  EXPECT_TRUE(capture_.Contains("Level, hardCurrency, name, levelProgress, level"));
  EXPECT_EQ(engine::Prefs::GetString("save_game.corrupt"), text);
  EXPECT_EQ(service_.loadProblem(),
            "part of the save game could not be read (Level, hardCurrency, name, levelProgress, "
            "level), so those start afresh; its text is kept under \"save_game.corrupt\"");
}

// A number the game cannot believe is as unreadable as one of the wrong kind: a level below 1
// or past the highest it counts (Level and level alike), a negative coin balance.
TEST_F(GameDataServiceTest, ALevelOutOfRangeOrNegativeCoinsKeepTheirDefaults) {
  // `member` is the one name expected between the brackets of the log line, so a case also fails
  // if a second member is reported.
  struct Case {
    std::string text;
    const char* member;
  };
  // The smallest level that must be refused; kMaxLevel itself loads, as the next test shows.
  const std::string pastTheLast = std::to_string(game::kMaxLevel + 1);
  const Case cases[] = {
      {R"({"Level":-3,"softCurrency":70})", "Level"},
      {R"({"Level":0,"softCurrency":70})", "Level"},
      {R"({"Level":)" + pastTheLast + R"(,"softCurrency":70})", "Level"},
      {R"({"Level":2147483647,"softCurrency":70})", "Level"},
      {R"({"softCurrency":70,"level":-2147483648})", "level"},
      {R"({"Level":1,"softCurrency":-1})", "softCurrency"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    capture_.Clear();
    engine::Prefs::DeleteKey("save_game.corrupt");
    GameData data = LoadFrom(c.text);

    const game::PlayerData& p = *data.playerData;
    EXPECT_EQ(p.Level, 1);
    // One bad member does not cost the others: the 70 coins survive each bad level, and only the
    // refused balance of -1 becomes 0.
    EXPECT_EQ(p.softCurrency(), std::string(c.member) == "softCurrency" ? 0 : 70);
    EXPECT_TRUE(capture_.Contains(std::string("unreadable members (") + c.member + ")"));
    EXPECT_EQ(engine::Prefs::GetString("save_game.corrupt"), c.text);
  }
}

// The accepted side of the limits: both bounds are inclusive, and a balance may be as large as an
// int holds.
TEST_F(GameDataServiceTest, TheHighestLevelAndTheLargestBalanceLoad) {
  const std::string last = std::to_string(game::kMaxLevel);
  GameData data =
      LoadFrom(R"({"Level":)" + last + R"(,"softCurrency":2147483647,"level":)" + last + "}");
  EXPECT_EQ(data.playerData->Level, game::kMaxLevel);
  EXPECT_EQ(data.playerData->softCurrency(), 2147483647);
  EXPECT_FALSE(engine::Prefs::HasKey("save_game.corrupt"));
}

// Each damaged save is kept beside the ones before it; the first stays where it was. The same
// damaged text met again (the game stopped before saving over it) is not kept twice.
TEST_F(GameDataServiceTest, EveryDamagedSaveIsKeptAndNoneOverwritesAnother) {
  // The middle text is readable JSON with a refused level, the others cannot be read as a record
  // at all. They share one run of keys: the plain one, then ".2", then ".3".
  const std::string damaged[] = {"{", R"({"Level":-3})", "[1,2]"};
  for (const std::string& text : damaged) LoadFrom(text);
  LoadFrom(damaged[2]);

  EXPECT_EQ(engine::Prefs::GetString("save_game.corrupt"), damaged[0]);
  EXPECT_EQ(engine::Prefs::GetString("save_game.corrupt.2"), damaged[1]);
  EXPECT_EQ(engine::Prefs::GetString("save_game.corrupt.3"), damaged[2]);
  EXPECT_FALSE(engine::Prefs::HasKey("save_game.corrupt.4"));
  EXPECT_TRUE(capture_.Contains("kept under \"save_game.corrupt.3\""));
}

TEST_F(GameDataServiceTest, SavingAndLoadingAgainGivesTheSamePlayer) {
  GameData data = service_.LoadGame();
  game::PlayerData& p = *data.playerData;
  p.SetLevel(14);
  p.hardCurrency = 3;
  p.highScore = 990;
  // The quotes must be escaped in the text and the non-ASCII letter must come back unchanged.
  p.name = "Zoë \"Z\"";
  p.SetSoftCurrency(1250);
  p.SetLevelProgress(0.37f);
  service_.SaveGame(data);
  const std::string first = engine::Prefs::GetString("save_game");

  GameData again = service_.LoadGame();
  const game::PlayerData& q = *again.playerData;
  EXPECT_EQ(q.Level, 14);
  EXPECT_EQ(q.level(), 14);
  EXPECT_EQ(q.hardCurrency, 3);
  EXPECT_EQ(q.highScore, 990);
  EXPECT_EQ(q.name, "Zoë \"Z\"");
  EXPECT_EQ(q.softCurrency(), 1250);
  EXPECT_EQ(q.levelProgress(), 0.37f);
  // The float is written in short form. Widened to double, 0.37f is about 0.37000000477, and those
  // digits would show up in the text if it were written that way.
  EXPECT_NE(first.find("\"levelProgress\":0.37,"), std::string::npos) << first;

  // Saving what was just loaded must give the identical text, so repeated loads and saves cannot
  // make values drift.
  service_.SaveGame(again);
  EXPECT_EQ(engine::Prefs::GetString("save_game"), first);
}

// Notes the events in order of arrival and ignores their payloads.
struct Heard {
  std::vector<game::GameEvent> events;
  void Level(const game::EventPayload&) { events.push_back(game::GameEvent::UPDATE_LEVEL); }
  void Soft(const game::EventPayload&) { events.push_back(game::GameEvent::UPDATE_SOFTCURRENCY); }
};

TEST_F(GameDataServiceTest, LoadingAssignsThePropertiesThroughTheirSetters) {
  Heard heard;
  game::MiniBus::SubscribeToEvent(game::GameEvent::UPDATE_LEVEL,
                                  game::MiniBus::Handler::Bind<&Heard::Level>(&heard));
  game::MiniBus::SubscribeToEvent(game::GameEvent::UPDATE_SOFTCURRENCY,
                                  game::MiniBus::Handler::Bind<&Heard::Soft>(&heard));

  // Three members give two events: "level" and "softCurrency" announce themselves, the plain field
  // "Level" does not. The events follow the order in this text, not the order in which a save is
  // written, where softCurrency comes before level.
  LoadFrom(R"({"level":3,"softCurrency":8,"Level":3})");

  EXPECT_EQ(heard.events, (std::vector<game::GameEvent>{game::GameEvent::UPDATE_LEVEL,
                                                        game::GameEvent::UPDATE_SOFTCURRENCY}));
}

TEST_F(GameDataServiceTest, EveryLoadGetsAFreshConfiguration) {
  GameData first = service_.LoadGame();
  // Changes the first result only. If loads shared one configuration, the second would show 11
  // instead of the default 6.
  first.configData->playerSpeed = 11;
  GameData second = service_.LoadGame();
  EXPECT_EQ(second.configData->playerSpeed, 6);
}

}  // namespace
