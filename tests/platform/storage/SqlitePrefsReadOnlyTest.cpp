// A store opened only to look into it (--dump-prefs) reads what a game saved, even while the
// game holds it open or after a kill, and changes no byte in the folder.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "platform/storage/SqlitePrefsBackend.h"
#include "platform/storage/StoreFolder.h"

namespace {

using platform::SqlitePrefsBackend;

constexpr SqlitePrefsBackend::Options kReadOnly{.readOnly = true};

class SqlitePrefsReadOnlyTest : public storage_test::StoreFolder {
 protected:
  // A game's connection that has saved `level` and is still open: the save is in the -wal
  // file only.
  sqlite3* OpenGameWithSave(int level) {
    sqlite3* db = nullptr;
    sqlite3_open(DbPath().c_str(), &db);
    const std::string sql =
        "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE IF NOT EXISTS prefs "
        "(key TEXT PRIMARY KEY NOT NULL, value); INSERT OR REPLACE INTO prefs VALUES ('level', " +
        std::to_string(level) + ");";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    return db;
  }

  // A store closed at `closed`, then saved at `unclosed` by a game that died before closing it:
  // that save is only in the -wal file.
  void LeaveKilledGameWithSaves(int closed, int unclosed) {
    sqlite3_close(OpenGameWithSave(closed));
    EXPECT_EQ(storage_test::InChild([this, unclosed] {
                OpenGameWithSave(unclosed);
                return std::string();  // the child ends without closing the store
              }),
              "");
  }

  // A game holding a save open as OpenGameWithSave does, from another process, the way a game
  // runs beside a look into its store (within one process SQLite shares the -shm index between
  // connections). Gives back what ends it.
  std::function<void()> RunGameWithSave(int level) {
    int ready[2];
    int end[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(end), 0);
    const pid_t game = ::fork();
    if (game == 0) {
      ::close(ready[0]);
      ::close(end[1]);
      sqlite3* db = OpenGameWithSave(level);
      (void)!::write(ready[1], "y", 1);
      char done = 0;
      (void)!::read(end[0], &done, 1);
      sqlite3_close(db);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(end[0]);
    char saved = 0;
    EXPECT_EQ(::read(ready[0], &saved, 1), 1);
    ::close(ready[0]);
    return [game, end = end[1]] {
      ::close(end);
      ::waitpid(game, nullptr, 0);
    };
  }
};

TEST_F(SqlitePrefsReadOnlyTest, LookingIntoAStoreChangesNothing) {
  struct Case {
    const char* name;
    // Leaves the folder as the case has it; gives back what to do once the look is over.
    std::function<std::function<void()>()> arrange;
    engine::PrefsEntries expected;
    bool readable;
    bool warnsOfUnreadSaves = false;  // saves in a -wal file that cannot be read without its index
  };
  const Case cases[] = {
      {"no store at all", [] { return [] {}; }, {}, false},
      {"a store the game closed",
       [this] {
         sqlite3_close(OpenGameWithSave(3));
         return [] {};
       },
       {{"level", 3}},
       true},
      {"a store a running game holds open",
       [this] {
         sqlite3_close(OpenGameWithSave(3));
         return RunGameWithSave(4);
       },
       {{"level", 4}},
       true},
      {"a store left by a killed game",
       [this] {
         LeaveKilledGameWithSaves(3, 5);
         return [] {};
       },
       {{"level", 5}},
       true},
      {"a store left by a killed game without its index",
       [this] {
         LeaveKilledGameWithSaves(3, 5);
         std::filesystem::remove(DbPath() + "-shm");
         return [] {};
       },
       {{"level", 3}},
       true,
       true},
      {"a store with an empty log and no index",
       [this] {
         sqlite3_close(OpenGameWithSave(3));
         storage_test::WriteBytes(DbPath() + "-wal", "");
         return [] {};
       },
       {{"level", 3}},
       true},
      {"a store whose table is not made yet",
       [this] {
         EXPECT_EQ(Sql("PRAGMA journal_mode=WAL; CREATE TABLE other (x);"), "");
         return [] {};
       },
       {},
       true},
      {"a damaged file",
       [this] {
         storage_test::WriteBytes(DbPath(), "not a database, whatever the name says");
         return [] {};
       },
       {},
       false},
      {"a store with another store's -wal and index beside it",
       [this] {
         storage_test::SaveLevel(DbPath(), 3);
         const std::string other = (dir_ / "other" / "prefs.sqlite").string();
         std::filesystem::create_directories(dir_ / "other");
         storage_test::SaveLevelAndDie(other, 6);
         for (const char* suffix : {"-wal", "-shm"}) {
           std::filesystem::copy_file(other + suffix, DbPath() + suffix);
         }
         return [] {};
       },
       {{"level", 3}},
       true,
       true},
      {"a store left by a killed game, with a rollback journal beside it",
       [this] {
         const std::string older = (dir_ / "older" / "prefs.sqlite").string();
         std::filesystem::create_directories(dir_ / "older");
         storage_test::SaveLevel(older, 2);
         storage_test::WriteAndDie(
             older, "PRAGMA journal_mode=DELETE; BEGIN; UPDATE prefs SET value = 9;");
         storage_test::SaveLevel(DbPath(), 3);
         storage_test::SaveLevelAndDie(DbPath(), 5);
         std::filesystem::copy_file(older + "-journal", DbPath() + "-journal");
         return [] {};
       },
       {{"level", 5}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const std::function<void()> done = c.arrange();
    const storage_test::FolderContents before = storage_test::Contents(dir_);
    {
      engine::LogCapture log;
      SqlitePrefsBackend backend(DbPath(), kReadOnly);
      EXPECT_EQ(log.Contains("are not shown"), c.warnsOfUnreadSaves);
      EXPECT_EQ(backend.Load(), c.expected);
      EXPECT_EQ(backend.knowsTheStore(), c.readable) << backend.Problem();
      EXPECT_FALSE(backend.Save({{"level", 9}}));
      EXPECT_TRUE(backend.movedAsidePath().empty());
    }
    EXPECT_EQ(storage_test::Contents(dir_), before) << "a file was made, changed or moved";
    done();
  }
}

TEST_F(SqlitePrefsReadOnlyTest, ADamagedStoreIsNamedAndLeftForTheGame) {
  storage_test::WriteBytes(DbPath(), std::string(4096, 'z'));
  SqlitePrefsBackend backend(DbPath(), kReadOnly);
  EXPECT_NE(backend.Problem().find("is damaged"), std::string::npos) << backend.Problem();
  EXPECT_NE(backend.Problem().find("moves it aside when it next starts"), std::string::npos);
  EXPECT_EQ(MovedAsideCount(), 0);
}

}  // namespace
