// The preferences in the browser's storage: kinds kept exactly, written at once, and a damaged
// text kept aside with what could be read still loaded.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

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
  // The kinds matter as much as the values: 0.1f and 0.1 must come back as float and double, and
  // 99999999999 does not fit in 32 bits. The damaged save is built with a length of 11, since a
  // plain C string would stop at the zero byte in its middle.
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
  // Saving and loading use two separate backends, so the entries can only have travelled through
  // the storage.
  ASSERT_TRUE(WebStoragePrefsBackend(storage).Save(entries));
  EXPECT_EQ(storage.values.count("glosshop.prefs"), 1u);
  EXPECT_EQ(WebStoragePrefsBackend(storage).Load(), entries);
}

TEST(WebStoragePrefsBackendTest, NothingStoredIsAnEmptyStore) {
  MemoryKeyValueStorage storage;
  EXPECT_TRUE(WebStoragePrefsBackend(storage).Load().empty());
  // Looking into an empty store must not write an empty text into it.
  EXPECT_TRUE(storage.values.empty());
}

TEST(WebStoragePrefsBackendTest, AStoreThatRefusesTheWriteFailsTheSave) {
  MemoryKeyValueStorage storage;
  storage.refuseWrites = true;
  EXPECT_FALSE(WebStoragePrefsBackend(storage).Save({{"a", 1}}));
}

TEST(WebStoragePrefsBackendTest, AnUnreadableTextIsKeptAsideAndWhatCanBeReadIsLoaded) {
  struct Case {
    const char* stored;
    PrefsEntries loaded;
  };
  // Damage is judged entry by entry where the text is a JSON object: an unknown kind, an int of
  // 2.5 or one beyond 32 bits loses that entry alone. Text that does not parse, or whose root is
  // an array, yields nothing.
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
    // The first number is already taken, so the damaged text must go to corrupt-2 and leave the
    // older copy as it was.
    storage.values["glosshop.prefs.corrupt-1"] = "an older one";
    engine::LogCapture capture;
    WebStoragePrefsBackend backend(storage);
    EXPECT_EQ(backend.Load(), c.loaded) << c.stored;
    EXPECT_EQ(backend.keptAsideKey(), "glosshop.prefs.corrupt-2") << c.stored;
    // The copy is the whole stored text, byte for byte, including the entries that could be read.
    EXPECT_EQ(storage.values["glosshop.prefs.corrupt-2"], c.stored);
    EXPECT_EQ(storage.values["glosshop.prefs.corrupt-1"], "an older one");
    EXPECT_FALSE(capture.lines().empty());
  }
}

TEST(WebStoragePrefsBackendTest, TheEngineSavesIntoTheStorageAndAnotherEngineReadsItBack) {
  // Declared before both engines because it has to outlive them: each engine owns its backend, but
  // the backends only refer to this storage.
  MemoryKeyValueStorage storage;
  {
    // The scope ends the first engine before the second one is built, so the value read at the end
    // cannot come from the first one's memory.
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
