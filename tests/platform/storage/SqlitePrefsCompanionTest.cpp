// Files beside the store that the game did not write (a rollback journal, another store's -wal,
// an older copy of its own -wal) never roll the player back: they are kept aside, and said.
// A -wal that a killed game left is this store's newest state, and is replayed.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "platform/storage/SqlitePrefsBackend.h"
#include "platform/storage/StoreFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::SqlitePrefsBackend;
using storage_test::FilesStartingWith;
using storage_test::InChild;
using storage_test::ReadBytes;
using storage_test::SaveLevel;
using storage_test::SaveLevelAndDie;
using storage_test::WriteAndDie;
using storage_test::WriteBytes;

// The level a game finds in the store, and what the store had to say about it.
struct Opened {
  std::optional<int> level;
  std::vector<std::string> notices;
};

Opened OpenStore(const std::string& path) {
  SqlitePrefsBackend backend(path);
  const engine::PrefsEntries entries = backend.Load();
  Opened opened{std::nullopt, backend.notices()};
  if (const auto it = entries.find("level"); it != entries.end()) {
    if (const int* level = std::get_if<int>(&it->second)) opened.level = *level;
  }
  return opened;
}

class SqlitePrefsCompanionTest : public storage_test::StoreFolder {
 protected:
  std::string Journal() const { return DbPath() + "-journal"; }
  std::string Wal() const { return DbPath() + "-wal"; }

  // A hot rollback journal of an older copy of the store: at level 11 when a transaction to
  // level 12 was cut short. Rolled back into the store, it makes it level 11 again.
  std::string JournalOfLevelEleven() const {
    const fs::path old = dir_ / "older-copy";
    fs::create_directories(old);
    const std::string store = (old / "prefs.sqlite").string();
    SaveLevel(store, 11);
    WriteAndDie(store,
                "PRAGMA journal_mode=DELETE; BEGIN; UPDATE prefs SET value = 12 WHERE key = "
                "'level';");
    return ReadBytes(store + "-journal");
  }
};

TEST_F(SqlitePrefsCompanionTest, AJournalTheGameNeverWroteIsKeptAsideInsteadOfRolledBack) {
  struct Case {
    const char* name;
    std::function<void(const std::string& journal)> arrange;
    std::optional<int> level;
    bool kept;
  };
  const Case cases[] = {
      {"beside the store",
       [this](const std::string& journal) {
         SaveLevel(DbPath(), 501);
         WriteBytes(Journal(), journal);
       },
       501, true},
      {"beside no store", [this](const std::string& journal) { WriteBytes(Journal(), journal); },
       std::nullopt, true},
      {"beside an empty file",
       [this](const std::string& journal) {
         WriteBytes(DbPath(), "");
         WriteBytes(Journal(), journal);
       },
       std::nullopt, true},
      {"SQLite's own, beside a store still in rollback mode",
       [this](const std::string&) {
         fs::rename(dir_ / "older-copy" / "prefs.sqlite", DbPath());
         fs::rename(dir_ / "older-copy" / "prefs.sqlite-journal", Journal());
       },
       11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const std::string journal = JournalOfLevelEleven();
    ASSERT_GT(journal.size(), 512u);
    c.arrange(journal);

    engine::LogCapture log;
    const Opened opened = OpenStore(DbPath());
    EXPECT_EQ(opened.level, c.level);
    EXPECT_FALSE(fs::exists(Journal()));
    const std::vector<fs::path> kept = FilesStartingWith(dir_, "prefs.sqlite-journal.kept-");
    ASSERT_EQ(kept.size(), c.kept ? 1u : 0u);
    EXPECT_EQ(MovedAsideCount(), 0);
    if (c.kept) {
      EXPECT_TRUE(ReadBytes(kept[0]) == journal) << "the journal was changed";
      ASSERT_EQ(opened.notices.size(), 1u);
      EXPECT_NE(opened.notices[0].find("kept aside as " + kept[0].string()), std::string::npos)
          << opened.notices[0];
      EXPECT_TRUE(log.Contains("instead of being rolled back"));
    } else {
      EXPECT_TRUE(opened.notices.empty());
    }
    SaveLevel(DbPath(), 600);
    EXPECT_EQ(OpenStore(DbPath()).level, 600);
  }
}

TEST_F(SqlitePrefsCompanionTest, JournalsKeptInOneSecondAreAllKept) {
  const std::string journal = JournalOfLevelEleven();
  SaveLevel(DbPath(), 501);
  for (int i = 0; i < 3; ++i) {
    WriteBytes(Journal(), journal + std::string(1, static_cast<char>('a' + i)));
    EXPECT_EQ(OpenStore(DbPath()).level, 501);
  }
  const std::vector<fs::path> kept = FilesStartingWith(dir_, "prefs.sqlite-journal.kept-");
  ASSERT_EQ(kept.size(), 3u);
  std::vector<char> lastBytes;
  for (const fs::path& file : kept) lastBytes.push_back(ReadBytes(file).back());
  std::sort(lastBytes.begin(), lastBytes.end());
  EXPECT_EQ(lastBytes, (std::vector<char>{'a', 'b', 'c'})) << "a kept journal was overwritten";
}

TEST_F(SqlitePrefsCompanionTest, AWalThatIsNotTheStoresNewestIsKeptAsideAndAKilledGamesIsReplayed) {
  struct Case {
    const char* name;
    // Leaves the store with a -wal beside it; gives back that -wal's bytes.
    std::function<std::string()> arrange;
    std::optional<int> level;
    const char* why;  // in the notice; null when the -wal is replayed
  };
  const fs::path other = dir_ / "another-store.sqlite";
  const auto anotherStoresWal = [&] {
    SaveLevelAndDie(other.string(), 6);
    return ReadBytes(other.string() + "-wal");
  };
  const Case cases[] = {
      {"another store's",
       [&] {
         SaveLevel(DbPath(), 301);
         const std::string wal = anotherStoresWal();
         WriteBytes(Wal(), wal);
         return wal;
       },
       301, "they belong to another store"},
      {"another store's, beside a store killed before its first save",
       [&] {
         EXPECT_EQ(InChild([&] {
                     new SqlitePrefsBackend(DbPath());  // made, never closed
                     return std::string();
                   }),
                   "");
         const std::string wal = anotherStoresWal();
         WriteBytes(Wal(), wal);
         return wal;
       },
       std::nullopt, "they belong to another store"},
      {"an older copy of its own",
       [&] {
         SaveLevelAndDie(DbPath(), 300);
         const std::string older = ReadBytes(Wal());
         SaveLevel(DbPath(), 301);  // replays the 300 and closes: the file holds everything
         WriteBytes(Wal(), older);
         return older;
       },
       301, "they are older than the store's own file"},
      {"another program's writes, that no save made",
       [&] {
         SaveLevel(DbPath(), 301);
         WriteAndDie(DbPath(), "UPDATE prefs SET value = 6 WHERE key = 'level';");
         return ReadBytes(Wal());
       },
       301, "without a save of this store"},
      {"a killed game's own",
       [&] {
         SaveLevel(DbPath(), 301);
         SaveLevelAndDie(DbPath(), 302);
         return ReadBytes(Wal());
       },
       302, nullptr},
      {"a killed game's own, after an earlier kill",
       [&] {
         SaveLevelAndDie(DbPath(), 301);
         SaveLevelAndDie(DbPath(), 302);
         return ReadBytes(Wal());
       },
       302, nullptr},
      {"a killed writer's, beside a store made before the mark",
       [&] {
         MakeStore({{"level", "301"}});
         WriteAndDie(DbPath(), "UPDATE prefs SET value = 302 WHERE key = 'level';");
         return ReadBytes(Wal());
       },
       302, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const std::string wal = c.arrange();
    ASSERT_FALSE(wal.empty());

    const Opened opened = OpenStore(DbPath());
    EXPECT_EQ(opened.level, c.level);
    const std::vector<fs::path> kept = FilesStartingWith(dir_, "prefs.sqlite-wal.kept-");
    EXPECT_EQ(MovedAsideCount(), 0);
    if (c.why != nullptr) {
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_TRUE(ReadBytes(kept[0]) == wal) << "the -wal kept aside was changed";
      ASSERT_EQ(opened.notices.size(), 1u);
      EXPECT_NE(opened.notices[0].find(c.why), std::string::npos) << opened.notices[0];
      EXPECT_NE(opened.notices[0].find(kept[0].string()), std::string::npos) << opened.notices[0];
    } else {
      EXPECT_TRUE(kept.empty());
      EXPECT_TRUE(opened.notices.empty()) << opened.notices[0];
    }
    // The store goes on: the next save, kill and start find the newest save.
    SaveLevelAndDie(DbPath(), 700);
    EXPECT_EQ(OpenStore(DbPath()).level, 700);
    EXPECT_EQ(FilesStartingWith(dir_, "prefs.sqlite-wal.kept-").size(), kept.size());
  }
}

// A store made before the mark gets it with its next save, into its own file at once, so that
// a -wal dropped beside it after a kill is told apart from then on.
TEST_F(SqlitePrefsCompanionTest, AStoreWithoutTheMarkGetsItWithItsNextSave) {
  MakeStore({{"level", "301"}});
  const std::string wal = [&] {
    const std::string other = (dir_ / "another-store.sqlite").string();
    SaveLevelAndDie(other, 6);
    return ReadBytes(other + "-wal");
  }();
  {
    SqlitePrefsBackend backend(DbPath());
    engine::PrefsEntries entries = backend.Load();
    entries["level"] = 302;
    ASSERT_TRUE(backend.Save(entries)) << backend.Problem();
    // Still open, as a game that is killed next: its file alone has the mark already.
    const std::string copy = (dir_ / "file-alone.sqlite").string();
    fs::copy_file(DbPath(), copy);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "SELECT id, serial FROM glosshop_store", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  WriteBytes(Wal(), wal);
  EXPECT_EQ(OpenStore(DbPath()).level, 302);
  EXPECT_EQ(FilesStartingWith(dir_, "prefs.sqlite-wal.kept-").size(), 1u);
  EXPECT_EQ(Rows(), "'level'|integer|302\n") << "the mark is no entry";
}

}  // namespace
