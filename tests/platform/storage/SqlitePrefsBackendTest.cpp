/*
 * Stores preferences in an SQLite file and reads them back through a newly built backend or
 * engine, so that what is checked came from disk and not from memory. The fixture supplies the
 * path, the SQL helpers and the child process that gets killed. Most tests write in an inner scope
 * or loop pass, whose end closes the first user of the file before the next one opens it. Damaged
 * files, a killed process and values of unusual types follow the plain round trip.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "platform/storage/SqlitePrefsBackend.h"
#include "platform/storage/StoreFolder.h"
#include "support/GameEngine.h"

namespace {

namespace fs = std::filesystem;

class SqlitePrefsBackendTest : public storage_test::StoreFolder {};

// The engine takes ownership of the backend through its options, so destroying the engine also
// closes the store.
std::unique_ptr<testing_support::GameEngine> MakeEngine(const std::string& path) {
  engine::EngineOptions options;
  options.prefsBackend = std::make_unique<platform::SqlitePrefsBackend>(path);
  return std::make_unique<testing_support::GameEngine>(std::move(options));
}

TEST_F(SqlitePrefsBackendTest, TypedEntriesComeBackAfterTheEngineIsBuiltAgain) {
  {
    auto engine = MakeEngine(DbPath());
    engine::Prefs::SetString("save_game", R"({"Level":3})");
    engine::Prefs::SetInt("FIRSTLAUNCH", 0);
    engine::Prefs::SetFloat("volume", 0.25f);
    // Quotes and SQL in a value must come back as plain text; pasted into a statement, this one
    // would end the string early.
    engine::Prefs::SetString("quote", "it's \"fine\"; DROP TABLE prefs;--");
  }  // quitting saves
  auto engine = MakeEngine(DbPath());
  EXPECT_EQ(engine::Prefs::GetString("save_game"), R"({"Level":3})");
  // The default of 1 differs from the stored 0, so a lost entry can't pass for a saved one.
  EXPECT_EQ(engine::Prefs::GetInt("FIRSTLAUNCH", 1), 0);
  EXPECT_EQ(engine::Prefs::GetString("FIRSTLAUNCH", "none"), "none");  // a number, not a text
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(engine::Prefs::GetString("quote"), "it's \"fine\"; DROP TABLE prefs;--");
}

TEST_F(SqlitePrefsBackendTest, DeletedKeysStayDeleted) {
  {
    platform::SqlitePrefsBackend backend(DbPath());
    ASSERT_TRUE(backend.Save({{"a", 1}, {"b", 2}}));
    // Save takes the complete set of entries, not a list of changes: leaving out "a" deletes it,
    // and "b" goes from 2 to 3.
    ASSERT_TRUE(backend.Save({{"b", 3}}));
  }
  platform::SqlitePrefsBackend backend(DbPath());
  const auto entries = backend.Load();
  EXPECT_EQ(entries.size(), 1u);
  EXPECT_EQ(std::get<int>(entries.at("b")), 3);
}

TEST_F(SqlitePrefsBackendTest, AGarbageFileIsMovedAsideAndAFreshStoreStarts) {
  {
    std::ofstream garbage(DbPath(), std::ios::binary);
    garbage << "this is not a database at all, just some bytes that a crash left behind";
  }
  // The capture has to exist before the backend, because the damaged file is found and moved while
  // the backend is being constructed.
  engine::LogCapture log;
  platform::SqlitePrefsBackend backend(DbPath());
  ASSERT_TRUE(backend.isOpen());
  EXPECT_TRUE(backend.Load().empty());
  ASSERT_FALSE(backend.movedAsidePath().empty());
  EXPECT_NE(backend.movedAsidePath().find("prefs.sqlite.corrupt-"), std::string::npos);
  std::ifstream kept(backend.movedAsidePath(), std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_NE(content.find("not a database"), std::string::npos);  // nothing was destroyed
  EXPECT_TRUE(log.Contains("moved aside"));
  EXPECT_TRUE(backend.Save({{"fresh", 1}}));
}

TEST_F(SqlitePrefsBackendTest, AProcessKilledRightAfterSaveLosesNothing) {
  const storage_test::WaitingChild child = storage_test::StartWaitingChild([this] {
    // Being static, the backend is not destroyed when the lambda returns, so no orderly close can
    // finish the work: whatever the parent finds was made durable by Save itself.
    static platform::SqlitePrefsBackend backend(DbPath());  // still open when the child is killed
    engine::PrefsEntries entries;
    for (int i = 0; i < 200; ++i) entries.insert_or_assign("key" + std::to_string(i), i);
    entries.insert_or_assign("save_game", std::string(R"({"Level":9,"softCurrency":123})"));
    return backend.Save(entries) ? 'y' : 'n';
  });
  ASSERT_GT(child.pid, 0);
  // Killing comes before the verdict check, so a failed save doesn't leave the child waiting.
  ASSERT_TRUE(storage_test::Kill(child));
  ASSERT_EQ(child.verdict, 'y');

  platform::SqlitePrefsBackend reopened(DbPath());
  const auto entries = reopened.Load();
  // 200 numbered keys plus save_game.
  EXPECT_EQ(entries.size(), 201u);
  EXPECT_EQ(std::get<std::string>(entries.at("save_game")), R"({"Level":9,"softCurrency":123})");
  EXPECT_EQ(std::get<int>(entries.at("key199")), 199);
  EXPECT_TRUE(reopened.movedAsidePath().empty());
}

// Both passes normally fall within the same second, so a name built from the time in seconds alone
// would clash and the second file could replace the first. Each kept file is then searched for its
// own number.
TEST_F(SqlitePrefsBackendTest, TwoDamagedStoresInOneSecondAreBothKept) {
  std::vector<std::string> kept;
  for (int i = 0; i < 2; ++i) {
    {
      std::ofstream garbage(DbPath(), std::ios::binary | std::ios::trunc);
      garbage << "damaged store number " << i << " with nothing a database would recognise";
    }
    platform::SqlitePrefsBackend backend(DbPath());
    kept.push_back(backend.movedAsidePath());
  }
  ASSERT_NE(kept[0], kept[1]);
  for (int i = 0; i < 2; ++i) {
    std::ifstream file(kept[static_cast<std::size_t>(i)]);
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("number " + std::to_string(i)), std::string::npos);
  }
}

// Values that another program (or an older game) stored come back as they are, and a save
// writes them back unchanged: nothing the store holds is lost by loading and saving it.
TEST_F(SqlitePrefsBackendTest, EveryStoredValueIsReadAsStoredAndSavedBackUnchanged) {
  // The read value is compared with its type, so an int and a 64-bit integer of equal value would
  // not match.
  struct Case {
    const char* key;
    const char* stored;  // SQL
    engine::PrefsValue read;
    const char* rowAfterSave;  // "type|quoted value"
  };
  // Numbers come back in the smaller type when it holds them exactly: 2147483647 is an int but
  // 1099511627776 needs 64 bits, and 0.25 is a float but 0.1 stays a double. Blobs are read as
  // strings and saved back as text. For textWithNul the printed row stops at the NUL, so its
  // remaining bytes are covered by the comparison of entries at the end.
  const Case cases[] = {
      {"int", "-7", -7, "integer|-7"},
      {"intMax", "2147483647", std::numeric_limits<int>::max(), "integer|2147483647"},
      {"bigInt", "1099511627776", std::int64_t{1099511627776}, "integer|1099511627776"},
      {"smallInt", "-9223372036854775808", std::numeric_limits<std::int64_t>::min(),
       "integer|-9223372036854775808"},
      {"float", "0.25", 0.25f, "real|0.25"},
      {"double", "0.1", 0.1, "real|0.1"},
      {"hugeReal", "1e300", 1e300, "real|1.0e+300"},
      {"text", "'Zoë'", std::string("Zoë"), "text|'Zoë'"},
      {"textWithNul", "CAST(x'61006263' AS TEXT)", std::string("a\0bc", 4), "text|'a'"},
      {"blobSave", "CAST('{\"Level\":4}' AS BLOB)", std::string(R"({"Level":4})"),
       "text|'{\"Level\":4}'"},
      {"emptyBlob", "x''", std::string(), "text|''"},
      {"null", "NULL", nullptr, "null|NULL"},
  };
  std::map<std::string, std::string> stored;
  for (const Case& c : cases) stored[c.key] = c.stored;
  MakeStore(stored);
  // Rows that are no entries: a key that is no text, and one with a NUL in it.
  ASSERT_EQ(Sql("INSERT INTO prefs VALUES (x'6b6579', 'under a blob key');"
                "INSERT INTO prefs VALUES (CAST(x'6b00' AS TEXT), 'nul key');"),
            "");

  engine::LogCapture log;
  platform::SqlitePrefsBackend backend(DbPath());
  const engine::PrefsEntries entries = backend.Load();
  // The extra entry is the key "k" followed by a NUL, which does load; the row with the blob key
  // is only counted in the log.
  EXPECT_EQ(entries.size(), std::size(cases) + 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_EQ(entries.count(c.key), 1u);
    EXPECT_EQ(entries.at(c.key), c.read);
  }
  EXPECT_EQ(entries.count(std::string("k\0", 2)), 1u) << "the key was cut at its NUL";
  EXPECT_TRUE(log.Contains("\"bigInt\" (the integer 1099511627776, beyond an int)"));
  EXPECT_TRUE(log.Contains("\"null\" (a null)"));
  EXPECT_TRUE(log.Contains("1 row(s) whose key is not a text"));

  ASSERT_TRUE(backend.Save(entries));
  const std::string rows = Rows();
  for (const Case& c : cases) {
    EXPECT_NE(rows.find("'" + std::string(c.key) + "'|" + c.rowAfterSave + "\n"), std::string::npos)
        << c.key << " in\n"
        << rows;
  }
  // Save deletes rows whose keys are missing from the entries, yet this row, which Load could not
  // return, must survive.
  EXPECT_NE(rows.find("X'6B6579'|text|'under a blob key'"), std::string::npos) << rows;
  platform::SqlitePrefsBackend again(DbPath());
  // Comparing whole maps also covers what the printed rows can't show, such as text after a NUL.
  EXPECT_EQ(again.Load(), entries);
}

}  // namespace
