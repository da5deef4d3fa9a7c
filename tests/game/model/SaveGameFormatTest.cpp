// The save-game text: what the game does not know goes back as it came, and a member given
// twice with different values is not silently settled.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/model/PlayerData.h"
#include "game/model/SaveGameFormat.h"
#include "support/GameEngine.h"

namespace {

using game::ReadSaveGame;
using game::SaveGameRead;
using game::WriteSaveGame;
using Texts = std::vector<std::string>;

constexpr const char* kKnown =
    R"({"Level":4,"hardCurrency":0,"highScore":0,"name":"Player","softCurrency":800,)"
    R"("levelProgress":0.0,"level":4)";

class SaveGameFormatTest : public testing::Test {
 protected:
  testing_support::GameEngine engine_;  // the setters publish on the game's bus
};

// Unknown members are kept to the byte, however they are written: numbers no int or double
// holds, escapes, blanks, braces inside strings, nesting. They follow the known members, in
// their order, and the known members read the same as without them.
TEST_F(SaveGameFormatTest, UnknownMembersAreWrittenBackAsTheyCameAfterTheKnownOnes) {
  struct Case {
    std::string text;
    Texts unknown;
  };
  const Case cases[] = {
      {R"({"Level":4,"skins":[1,2,{"id":"gold"}],"softCurrency":800,"level":4})",
       {R"("skins":[1,2,{"id":"gold"}])"}},
      {R"({"big":123456789012345678901234567890,"Level":4,"small":1E-5,"softCurrency":800,)"
       R"("level":4,"nothing":null})",
       {R"("big":123456789012345678901234567890)", R"("small":1E-5)", R"("nothing":null)"}},
      {"{ \"Level\" : 4 ,\n \"note\" :\t\"a \\\"}\\\" and \\u00e9\" , \"softCurrency\":800,"
       "\"level\":4, \"deep\" : {\"a\":[[],{}],\"b\":\"]\"} }",
       {"\"note\" :\t\"a \\\"}\\\" and \\u00e9\"", R"("deep" : {"a":[[],{}],"b":"]"})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SaveGameRead read = ReadSaveGame(c.text);
    ASSERT_NE(read.player, nullptr);
    EXPECT_FALSE(read.unreadable);
    EXPECT_TRUE(read.unreadableMembers.empty());
    EXPECT_EQ(read.player->Level, 4);
    EXPECT_EQ(read.player->softCurrency(), 800);
    EXPECT_EQ(read.unknownMembers, c.unknown);

    const std::string written = WriteSaveGame(*read.player, read.unknownMembers);
    std::string expected = kKnown;
    for (const std::string& member : c.unknown) expected += "," + member;
    EXPECT_EQ(written, expected + "}");
    const SaveGameRead again = ReadSaveGame(written);
    EXPECT_EQ(again.unknownMembers, c.unknown);
    EXPECT_EQ(WriteSaveGame(*again.player, again.unknownMembers), written);
  }
  EXPECT_EQ(WriteSaveGame(game::PlayerData{}),
            R"({"Level":1,"hardCurrency":0,"highScore":0,"name":"Player","softCurrency":0,)"
            R"("levelProgress":0.0,"level":1})");
}

TEST_F(SaveGameFormatTest, AMemberGivenTwiceWithDifferentValuesIsUnreadable) {
  struct Case {
    std::string text;
    Texts unreadable;
    int level;  // what the player reads
    Texts unknown;
  };
  const Case cases[] = {
      {R"({"Level":500,"Level":3})", {"Level"}, 1, {}},
      {R"({"Level":3,"level":3,"\u004cevel":7})", {"Level"}, 3, {}},  // the same key, escaped
      {R"({"Level":3,"Level":3,"level":3})", {}, 3, {}},              // the same twice: fine
      {R"({"Level":2,"level":2,"x":[1],"x":[1.0]})", {}, 2, {R"("x":[1.0])"}},
      {R"({"x":1,"Level":2,"level":2,"x":2})", {"x"}, 2, {R"("x":2)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SaveGameRead read = ReadSaveGame(c.text);
    ASSERT_NE(read.player, nullptr);
    EXPECT_EQ(read.unreadableMembers, c.unreadable);
    EXPECT_EQ(read.player->Level, c.level);
    EXPECT_EQ(read.unknownMembers, c.unknown);
  }
}

TEST_F(SaveGameFormatTest, TextsThatAreNoObjectReadAsBefore) {
  struct Case {
    const char* text;
    bool unreadable;
  };
  const Case cases[] = {{"", false},          {" null ", false}, {"{}", false},
                        {"nul", true},        {"[{}]", true},    {R"({"Level":NaN})", true},
                        {"{\"a\":1}x", true}, {"\"{}\"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SaveGameRead read = ReadSaveGame(c.text);
    EXPECT_EQ(read.unreadable, c.unreadable);
    EXPECT_EQ(read.player != nullptr, std::string(c.text) == "{}");
    EXPECT_TRUE(read.unknownMembers.empty());
  }
}

}  // namespace
