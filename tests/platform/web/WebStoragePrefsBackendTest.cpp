// The preferences in the browser's storage: kinds kept exactly, written at once, a damaged
// text kept aside with what could be read still loaded, and nothing stored ever lost to a save
// that the storage cannot take whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "platform/web/WebStoragePrefsBackend.h"
#include "support/GameEngine.h"

namespace {

using engine::PrefsEntries;
using platform::MemoryKeyValueStorage;
using platform::WebStoragePrefsBackend;

TEST(WebStoragePrefsBackendTest, EntriesComeBackWithTheirKindsAndExactValues) {
  MemoryKeyValueStorage storage;
  // The values sit at the edges of their kinds: 0.1f and 0.1 must come back as float and double,
  // and 99999999999 does not fit 32 bits. The explicit length 11 keeps the bytes after the
  // embedded null, where the plain string constructor would stop.
  const PrefsEntries entries = {{"levelAttempts1", 3},
                                {"music", 0.1f},
                                {"tiny", 1.17549435e-38f},
                                {"save_game", std::string("{\"Level\":4,\"name\":\"é \\\" x\"}")},
                                {"FIRSTLAUNCH", 1},
                                // A damaged save kept aside: any bytes, not only UTF-8 text.
                                {"save_game.corrupt", std::string("\xff\xfe{\"Lev\0el", 11)},
                                {"wide", std::int64_t{99999999999}},
                                {"exact", 0.1},
                                {"nothing", nullptr}};
  ASSERT_TRUE(WebStoragePrefsBackend(storage).Save(entries));
  EXPECT_EQ(storage.values.count("glosshop.prefs"), 1u);
  // A second backend does the loading, so the values can only have come through the storage and
  // not from the first one's memory.
  EXPECT_EQ(WebStoragePrefsBackend(storage).Load(), entries);
}

TEST(WebStoragePrefsBackendTest, NothingStoredIsAnEmptyStore) {
  MemoryKeyValueStorage storage;
  EXPECT_TRUE(WebStoragePrefsBackend(storage).Load().empty());
  // Loading must not create the key either: a look at an empty storage leaves it empty.
  EXPECT_TRUE(storage.values.empty());
}

// A site's storage of 5 million characters, as Chromium's and Firefox's localStorage are.
constexpr std::size_t kSiteQuota = 5 * 1024 * 1024;

TEST(WebStoragePrefsBackendTest,
     ASaveTheStorageCannotTakeFailsWithTheReasonAndLeavesWhatWasStored) {
  const std::string before = R"({"save_game": {"string": "{\"Level\":5}"}})";
  const PrefsEntries grown = {{"save_game", std::string(R"({"Level":6,"softCurrency":900})")},
                              {"levelAttempts1", 2}};
  struct Case {
    const char* what;
    bool refuseWrites;
    std::size_t room;  // characters free beside what is stored
  };
  // The first case has ample room, so only the refusal can fail it; the second accepts writes, but
  // the grown text needs more than the 10 characters left.
  const Case cases[] = {{"refused", true, 1000}, {"no room to grow", false, 10}};
  for (const Case& c : cases) {
    MemoryKeyValueStorage storage;
    storage.values["glosshop.prefs"] = before;
    storage.values["other site data"] = "x";
    // Set after both values are in, so the room is counted beside the other site data too.
    storage.capacity = storage.Used() + c.room;
    storage.refuseWrites = c.refuseWrites;
    WebStoragePrefsBackend backend(storage);
    EXPECT_FALSE(backend.Save(grown)) << c.what;
    EXPECT_EQ(backend.Problem(), "the browser's storage for this site is full") << c.what;
    EXPECT_EQ(storage.values["glosshop.prefs"], before) << c.what;
    EXPECT_EQ(storage.values.size(), 2u) << c.what;  // no smaller fallback anywhere
    // Room again: the next save writes everything, and the problem is gone.
    storage.refuseWrites = false;
    storage.capacity = kSiteQuota;
    // The same backend saves again: a failed save must not block later ones, and a save that works
    // clears the problem text.
    EXPECT_TRUE(backend.Save(grown)) << c.what;
    EXPECT_EQ(backend.Problem(), "") << c.what;
    EXPECT_EQ(WebStoragePrefsBackend(storage).Load(), grown) << c.what;
  }
}

TEST(WebStoragePrefsBackendTest, ADamagedTextThatCannotBeKeptAsideIsNeverSavedOver) {
  struct Case {
    const char* what;
    std::string stored;
    PrefsEntries loaded;  // what could be read of it
    std::size_t capacity;
  };
  // The garbage is 4,800,001 characters, so a copy beside it would need about 9.6 million against
  // a quota of 5,242,880. The second text is small, and its entry "a" is still readable although
  // "b" is not.
  const Case cases[] = {
      {"garbage of most of the storage", "{" + std::string(4800000, 'x'), {}, kSiteQuota},
      {"an entry of no known kind, the storage full",
       R"({"a": {"int": 2}, "b": {"colour": 1}})",
       {{"a", 2}},
       0},
  };
  for (const Case& c : cases) {
    MemoryKeyValueStorage storage;
    storage.values["glosshop.prefs"] = c.stored;
    // Capacity never starts below what is already stored: the 0 of the second case becomes exactly
    // the used size, which leaves no room at all.
    storage.capacity = std::max(c.capacity, storage.Used());
    engine::LogCapture capture;
    WebStoragePrefsBackend backend(storage);
    EXPECT_EQ(backend.Load(), c.loaded) << c.what;
    EXPECT_EQ(backend.keptAsideKey(), "") << c.what;
    EXPECT_NE(backend.Problem().find("cannot be kept aside"), std::string::npos) << c.what;
    EXPECT_NE(backend.Problem().find("so nothing is saved over it"), std::string::npos) << c.what;
    // Every save tries to keep it first, and writes nothing while it cannot.
    for (int save = 0; save < 2; ++save) {
      // Tried twice, so that the first failure cannot count as having dealt with the damaged text
      // and let the second save write over it.
      EXPECT_FALSE(backend.Save({{"save_game", std::string("{\"Level\":2}")}})) << c.what;
      EXPECT_NE(backend.Problem().find("cannot be kept aside (the browser's storage for this site "
                                       "is full)"),
                std::string::npos)
          << backend.Problem();
      // Still one value: no part of a copy is left behind under another key.
      EXPECT_EQ(storage.values.size(), 1u) << c.what;
      EXPECT_EQ(storage.values["glosshop.prefs"], c.stored) << c.what;
    }
    // Room for the copy: the save keeps it, then writes the progress.
    storage.capacity = 3 * kSiteQuota;
    // Three quotas hold the damaged text, its copy and the new progress together. The same backend
    // recovers without another Load.
    EXPECT_TRUE(backend.Save({{"save_game", std::string("{\"Level\":2}")}})) << c.what;
    EXPECT_EQ(backend.keptAsideKey(), "glosshop.prefs.corrupt-1") << c.what;
    EXPECT_EQ(storage.values["glosshop.prefs.corrupt-1"], c.stored) << c.what;
    // A save replaces the whole store, so the "a" read from the damaged text is gone from it and
    // lives on only in the copy kept aside.
    EXPECT_EQ(WebStoragePrefsBackend(storage).Load(),
              (PrefsEntries{{"save_game", std::string("{\"Level\":2}")}}))
        << c.what;
  }
}

TEST(WebStoragePrefsBackendTest, AStorageThatCannotBeReadIsNotWrittenOver) {
  MemoryKeyValueStorage storage;
  storage.values["glosshop.prefs"] = R"({"save_game": {"string": "{\"Level\":40}"}})";
  storage.refuseReads = true;
  engine::LogCapture capture;
  WebStoragePrefsBackend backend(storage);
  // An empty result here does not mean an empty store; Problem() is what tells the two apart.
  EXPECT_TRUE(backend.Load().empty());
  EXPECT_NE(backend.Problem().find("does not let this page read its storage"), std::string::npos)
      << backend.Problem();
  const PrefsEntries fresh = {{"save_game", std::string("{\"Level\":1}")}};
  EXPECT_FALSE(backend.Save(fresh));
  // Readable again, but it holds what this run never loaded: still nothing written over it.
  storage.refuseReads = false;
  // The backend remembers that its Load failed. Reads working again is not enough, since saving
  // now would replace level 40 with level 1.
  EXPECT_FALSE(backend.Save(fresh));
  EXPECT_NE(backend.Problem().find("holds progress that this run could not read"),
            std::string::npos)
      << backend.Problem();
  EXPECT_EQ(storage.values["glosshop.prefs"], R"({"save_game": {"string": "{\"Level\":40}"}})");
  // Gone (the player cleared it): nothing to lose, the save writes.
  storage.values.clear();
  // With the key gone the same backend may write, with no new Load needed.
  EXPECT_TRUE(backend.Save(fresh));
  EXPECT_EQ(WebStoragePrefsBackend(storage).Load(), fresh);
}

TEST(WebStoragePrefsBackendTest, AnUnreadableTextIsKeptAsideAndWhatCanBeReadIsLoaded) {
  struct Case {
    const char* stored;
    PrefsEntries loaded;
  };
  // The second text is valid JSON but no object. In the fourth, 2.5 is no int, so only "c" loads;
  // in the last, 99999999999 is past the 32-bit limit of 2147483647 and is dropped, not cut short.
  const Case cases[] = {
      {"not json {", {}},
      {"[1, 2]", {}},
      {R"({"a": {"int": 2}, "b": {"colour": 1}})", {{"a", 2}}},
      {R"({"a": {"int": 2.5}, "c": {"string": "x"}})", {{"c", std::string("x")}}},
      {R"({"big": {"int": 99999999999}})", {}},
  };
  for (const Case& c : cases) {
    MemoryKeyValueStorage storage;
    storage.values["glosshop.prefs"] = c.stored;
    // The first number is taken by a different text, so the copy must go to corrupt-2 and leave
    // this one as it is.
    storage.values["glosshop.prefs.corrupt-1"] = "an older one";
    engine::LogCapture capture;
    WebStoragePrefsBackend backend(storage);
    EXPECT_EQ(backend.Load(), c.loaded) << c.stored;
    EXPECT_EQ(backend.keptAsideKey(), "glosshop.prefs.corrupt-2") << c.stored;
    // No Save has run: the copy is made before the game can write anything.
    EXPECT_EQ(storage.values["glosshop.prefs.corrupt-2"], c.stored);
    EXPECT_EQ(storage.values["glosshop.prefs.corrupt-1"], "an older one");
    EXPECT_FALSE(capture.lines().empty());
  }
}

TEST(WebStoragePrefsBackendTest, AnUnreadableTextKeptBeforeIsNotKeptTwice) {
  MemoryKeyValueStorage storage;
  storage.values["glosshop.prefs"] = "not json {";
  storage.values["glosshop.prefs.corrupt-1"] = "not json {";  // a start that did not save after
  engine::LogCapture capture;
  WebStoragePrefsBackend backend(storage);
  EXPECT_TRUE(backend.Load().empty());
  // The same text already lies under corrupt-1, so that key is reported again and no corrupt-2
  // appears. Otherwise each start without a save would use up more of the quota.
  EXPECT_EQ(backend.keptAsideKey(), "glosshop.prefs.corrupt-1");
  EXPECT_EQ(storage.values.size(), 2u);
}

TEST(WebStoragePrefsBackendTest, TheEngineKeepsPlayingInMemoryWhileTheStorageIsFull) {
  MemoryKeyValueStorage storage;
  // Too small for even one entry: {"levelAttempts1":{"int":5}} alone is 28 characters.
  storage.capacity = 20;
  engine::EngineOptions options;
  // The engine owns the backend, but the backend works on the test's storage, which is declared
  // first and so outlives both.
  options.prefsBackend = std::make_unique<WebStoragePrefsBackend>(storage);
  testing_support::GameEngine engine(std::move(options));
  std::vector<std::pair<bool, std::string>> heard;
  engine::Prefs::Store().SetSaveListener(
      [&](bool saved, std::string_view problem) { heard.emplace_back(saved, problem); });
  engine::LogCapture capture;
  engine::Prefs::SetInt("levelAttempts1", 5);
  EXPECT_FALSE(engine::Prefs::Save());
  // The failed save does not roll the value back in memory.
  EXPECT_EQ(engine::Prefs::GetInt("levelAttempts1"), 5);
  storage.capacity = kSiteQuota;
  engine::Prefs::SetInt("levelAttempts1", 6);
  EXPECT_TRUE(engine::Prefs::Save());
  // One call for each Save, in order; setting a value does not call the listener, and a save that
  // works passes an empty problem.
  EXPECT_EQ(heard, (std::vector<std::pair<bool, std::string>>{
                       {false, "the browser's storage for this site is full"}, {true, ""}}));
  EXPECT_EQ(WebStoragePrefsBackend(storage).Load().at("levelAttempts1"), engine::PrefsValue{6});
  // The listener refers to heard, which is destroyed before the engine, so it is taken off while
  // both still exist.
  engine::Prefs::Store().SetSaveListener({});
}

TEST(WebStoragePrefsBackendTest, TheEngineSavesIntoTheStorageAndAnotherEngineReadsItBack) {
  // Declared outside the block, because the storage has to outlive the first engine and be all
  // that the second one shares with it.
  MemoryKeyValueStorage storage;
  {
    engine::EngineOptions options;
    options.prefsBackend = std::make_unique<WebStoragePrefsBackend>(storage);
    testing_support::GameEngine engine(std::move(options));
    engine::Prefs::SetInt("levelAttempts1", 5);
    ASSERT_TRUE(engine::Prefs::Save());
    // Written by Save() itself: a tab closed now keeps it.
    EXPECT_NE(storage.values["glosshop.prefs"].find("levelAttempts1"), std::string::npos);
  }
  engine::EngineOptions options;
  options.prefsBackend = std::make_unique<WebStoragePrefsBackend>(storage);
  testing_support::GameEngine engine(std::move(options));
  EXPECT_EQ(engine::Prefs::GetInt("levelAttempts1"), 5);
}

}  // namespace
