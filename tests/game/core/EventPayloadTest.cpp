/*
 * Checks a payload that maps short text keys to ints, floats, bools and two enums, and that hands
 * each value back only as the kind it was stored as. Payloads are built from a list or by Set and
 * read in two ways: Get throws a PayloadError on a missing key or another kind, while TryGet gives
 * an empty optional. ErrorOf turns such a throw into its message, so the tests can search the text
 * for keys and kinds.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/EventPayload.h"
#include "game/model/GameElementType.h"
#include "game/model/SessionState.h"

namespace {

using game::EventPayload;
using game::GameElementType;
using game::PayloadError;
using game::SessionState;

// The message of the PayloadError that `read` throws, or "" if it throws none.
template <typename F>
std::string ErrorOf(F&& read) {
  // Only PayloadError is caught here; an exception of another type passes through and fails the
  // calling test.
  try {
    read();
  } catch (const PayloadError& e) {
    return e.what();
  }
  return "";
}

TEST(EventPayloadTest, EveryKindReadsBackAsItself) {
  const EventPayload p{{"count", -12},
                       {"progress", 0.25f},
                       {"pause", true},
                       {"state", SessionState::END_ANIMATION},
                       {"type", GameElementType::PLAYER}};
  EXPECT_EQ(p.size(), 5u);
  EXPECT_EQ(p.Get<int>("count"), -12);
  // 0.25 has an exact binary form, so comparing floats with plain equality is sound here.
  EXPECT_EQ(p.Get<float>("progress"), 0.25f);
  EXPECT_EQ(p.Get<bool>("pause"), true);
  EXPECT_EQ(p.Get<SessionState>("state"), SessionState::END_ANIMATION);
  EXPECT_EQ(p.Get<GameElementType>("type"), GameElementType::PLAYER);
}

TEST(EventPayloadTest, AMissingKeyThrowsNamingIt) {
  const EventPayload p{{"level", 2}};
  EXPECT_FALSE(p.Has("softCurrency"));
  const std::string message = ErrorOf([&] { (void)p.Get<int>("softCurrency"); });
  EXPECT_NE(message.find("\"softCurrency\""), std::string::npos) << message;
  // An empty payload must throw as well; a quiet false would look like a flag that was really
  // sent.
  EXPECT_NE(ErrorOf([] { (void)EventPayload{}.Get<bool>("pause"); }), "");
}

TEST(EventPayloadTest, ReadingAnotherKindThrowsNamingTheKeyAndBothKinds) {
  struct Case {
    const char* what;
    // The wanted kind is a template argument of Get, so each row needs a function of its own; the
    // outer lambdas capture nothing and so convert to this plain pointer.
    std::string (*read)(const EventPayload&);
    const char* held;
    const char* wanted;
  };
  // The language itself would convert an int to a float or a bool to an int; the payload must
  // refuse to.
  const EventPayload p{{"n", 1}, {"f", 1.0f}, {"b", true}, {"s", SessionState::PLAY}};
  const Case cases[] = {
      {"int as float", [](const EventPayload& q) { return ErrorOf([&] { q.Get<float>("n"); }); },
       "int", "float"},
      {"float as int", [](const EventPayload& q) { return ErrorOf([&] { q.Get<int>("f"); }); },
       "float", "int"},
      {"bool as int", [](const EventPayload& q) { return ErrorOf([&] { q.Get<int>("b"); }); },
       "bool", "int"},
      {"state as int", [](const EventPayload& q) { return ErrorOf([&] { q.Get<int>("s"); }); },
       "SessionState", "int"},
      {"state as element type",
       [](const EventPayload& q) { return ErrorOf([&] { q.Get<GameElementType>("s"); }); },
       "SessionState", "GameElementType"},
  };
  for (const Case& c : cases) {
    const std::string message = c.read(p);
    EXPECT_NE(message, "") << c.what;
    EXPECT_NE(message.find(std::string("holds a ") + c.held), std::string::npos) << message;
    EXPECT_NE(message.find(std::string("not a ") + c.wanted), std::string::npos) << message;
  }
}

TEST(EventPayloadTest, TryGetGivesNothingForAMissingKeyOrAnotherKind) {
  const EventPayload p{{"state", SessionState::PLAY}, {"level", 4}};
  EXPECT_EQ(p.TryGet<SessionState>("state"), SessionState::PLAY);
  // The key exists but holds the int 4, which must not be cast to the enum.
  EXPECT_FALSE(p.TryGet<SessionState>("level").has_value());
  EXPECT_FALSE(p.TryGet<int>("missing").has_value());
}

TEST(EventPayloadTest, SettingAKeyAgainReplacesItsValue) {
  EventPayload p{{"level", 1}};
  // The new value may be of another kind: the int 1 gives way to the float 0.5 and the size stays
  // 1.
  p.Set("level", 0.5f);
  EXPECT_EQ(p.size(), 1u);
  EXPECT_EQ(p.Get<float>("level"), 0.5f);
}

TEST(EventPayloadTest, KeysAreCopiedInsideThePayload) {
  EventPayload p;
  {
    // The X's written below are as many as the key's twelve letters, so a payload that kept only a
    // pointer to this text would no longer find its key.
    std::string key = "softCurrency";
    p.Set(key, 40);
    key.assign("XXXXXXXXXXXX");  // the caller's text changes and goes away
  }
  EXPECT_EQ(p.Get<int>("softCurrency"), 40);

  // A copy is a payload of its own.
  EventPayload copy = p;
  p.Set("softCurrency", 41);
  EXPECT_EQ(copy.Get<int>("softCurrency"), 40);
}

TEST(EventPayloadTest, KeysAndEntriesBeyondTheInlineRoomThrow) {
  EventPayload p;
  // The limit is inclusive: a key of exactly kMaxKeyLength characters is stored, and one character
  // more throws.
  const std::string longest(EventPayload::kMaxKeyLength, 'k');
  p.Set(longest, 1);
  EXPECT_EQ(p.Get<int>(longest), 1);
  EXPECT_THROW(p.Set(longest + "k", 1), PayloadError);

  EventPayload full;
  for (std::size_t i = 0; i < EventPayload::kCapacity; ++i) full.Set("k" + std::to_string(i), 0);
  EXPECT_THROW(full.Set("one-more", 0), PayloadError);
  full.Set("k0", 7);  // replacing an existing key still works when full
  EXPECT_EQ(full.Get<int>("k0"), 7);
}

}  // namespace
