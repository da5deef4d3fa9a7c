// What the SQLite store does when its file cannot be opened, read or written: only a damaged
// file is moved aside; anything else leaves the file as it is, and a run that could not read
// the store never writes over it.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "platform/storage/SqlitePrefsBackend.h"
#include "platform/storage/StoreFolder.h"

namespace {

using platform::SqlitePrefsBackend;
using storage_test::InChild;

constexpr SqlitePrefsBackend::Options kShortWait{.busyTimeoutMs = 50};

const std::map<std::string, std::string> kProgress = {
    {"save_game", R"('{"Level":11,"softCurrency":17300}')"}, {"FIRSTLAUNCH", "0"}};
const std::string kProgressRows =
    "'FIRSTLAUNCH'|integer|0\n'save_game'|text|'{\"Level\":11,\"softCurrency\":17300}'\n";

// Another program's connection that holds the whole file locked, the way a second writer in
// exclusive locking mode does: no other connection can even read it while this lives.
class ExclusiveHolder {
 public:
  explicit ExclusiveHolder(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    ok_ = sqlite3_exec(db_,
                       "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                       "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value);",
                       nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~ExclusiveHolder() { Release(); }
  ExclusiveHolder(const ExclusiveHolder&) = delete;
  ExclusiveHolder& operator=(const ExclusiveHolder&) = delete;
  bool ok() const { return ok_; }
  void Release() {
    if (db_ == nullptr) return;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool ok_ = false;
};

// The lowest file descriptor not in use; limiting the process to it leaves no descriptor free.
rlim_t LowestFreeDescriptor() {
  const int fd = ::dup(0);
  ::close(fd);
  return static_cast<rlim_t>(fd);
}

class SqlitePrefsFailureTest : public storage_test::StoreFolder {};

TEST_F(SqlitePrefsFailureTest, AStoreThatCannotBeOpenedIsLeftWhereItIs) {
  struct Case {
    const char* name;
    const char* because;  // a word of the reason the store gives
    // Opens a backend on the store, with whatever stands in its way in place, and gives back
    // a complaint ("" when the backend did what it should).
    std::function<std::string(const std::string& path)> open;
  };
  const auto expectUnavailable = [](SqlitePrefsBackend& backend, const char* because) {
    std::string complaint;
    if (backend.isOpen()) complaint += "it is open; ";
    if (!backend.movedAsidePath().empty())
      complaint += "moved to " + backend.movedAsidePath() + "; ";
    if (!backend.Load().empty()) complaint += "it loaded entries; ";
    if (backend.knowsTheStore()) complaint += "it claims to know the store; ";
    if (backend.Problem().find(because) == std::string::npos) {
      complaint +=
          "the problem does not say \"" + std::string(because) + "\": " + backend.Problem();
    }
    return complaint;
  };
  const std::vector<Case> cases = {
      {"another program holds it locked", "locked",
       [&](const std::string& path) {
         ExclusiveHolder holder(path);
         if (!holder.ok()) return std::string("the holder could not lock the store");
         SqlitePrefsBackend backend(path, kShortWait);
         return expectUnavailable(backend, "locked");
       }},
      {"no file descriptor is left", "Too many open files",
       [&](const std::string& path) {
         return InChild([&] {
           const rlimit none{LowestFreeDescriptor(), LowestFreeDescriptor()};
           if (::setrlimit(RLIMIT_NOFILE, &none) != 0) return std::string("no limit");
           SqlitePrefsBackend backend(path);
           return expectUnavailable(backend, "Too many open files");
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    MakeStore(kProgress);
    const std::string before = storage_test::ReadBytes(DbPath());
    EXPECT_EQ(c.open(DbPath()), "");
    EXPECT_EQ(MovedAsideCount(), 0);
    EXPECT_EQ(storage_test::ReadBytes(DbPath()), before) << "the store's file was changed";
    EXPECT_EQ(Rows(), kProgressRows);
  }
}

TEST_F(SqlitePrefsFailureTest, AFolderWhereTheFileShouldBeIsLeftAlone) {
  std::filesystem::create_directories(DbPath());
  storage_test::WriteBytes(std::filesystem::path(DbPath()) / "inside", "kept");
  SqlitePrefsBackend backend(DbPath());
  EXPECT_FALSE(backend.isOpen());
  EXPECT_TRUE(backend.movedAsidePath().empty());
  EXPECT_NE(backend.Problem().find("Is a directory"), std::string::npos) << backend.Problem();
  EXPECT_FALSE(backend.Save({{"save_game", std::string("{}")}}));
  EXPECT_EQ(MovedAsideCount(), 0);
  EXPECT_EQ(storage_test::ReadBytes(std::filesystem::path(DbPath()) / "inside"), "kept");
}

// The rule that keeps a fresh player from replacing saved progress: a run that could not read
// the store writes to it later only if the store turns out to hold nothing.
TEST_F(SqlitePrefsFailureTest, ARunThatCouldNotReadTheStoreWritesOnlyToAnEmptyOne) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> stored;
    bool written;
  };
  const Case cases[] = {
      {"the store holds progress", kProgress, false},
      {"the store holds nothing", {}, true},
  };
  const engine::PrefsEntries freshPlayer = {{"save_game", std::string(R"({"Level":1})")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    MakeStore(c.stored);
    const std::string storedRows = Rows();
    ExclusiveHolder holder(DbPath());
    ASSERT_TRUE(holder.ok());
    SqlitePrefsBackend backend(DbPath(), kShortWait);
    ASSERT_TRUE(backend.Load().empty());
    EXPECT_FALSE(backend.Save(freshPlayer)) << "still locked";
    holder.Release();  // the store can be opened from now on

    EXPECT_EQ(backend.Save(freshPlayer), c.written) << backend.Problem();
    EXPECT_EQ(backend.Save(freshPlayer), c.written) << "a later save decides the same";
    if (c.written) {
      EXPECT_EQ(Rows(), "'save_game'|text|'{\"Level\":1}'\n");
      EXPECT_EQ(backend.Problem(), "");
    } else {
      EXPECT_EQ(Rows(), storedRows) << "the fresh player was written over the progress";
      EXPECT_NE(backend.Problem().find("never read"), std::string::npos) << backend.Problem();
    }
    EXPECT_EQ(MovedAsideCount(), 0);
  }
}

TEST_F(SqlitePrefsFailureTest, OnlyDamagedFilesAreMovedAside) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> damage;
  };
  const Case cases[] = {
      {"not a database",
       [](const std::string& path) { storage_test::WriteBytes(path, std::string(8192, 'x')); }},
      {"a page overwritten",
       [this](const std::string& path) {
         std::map<std::string, std::string> many;
         for (int i = 0; i < 300; ++i) {
           many["key" + std::to_string(i)] =
               "'" + std::string(40, static_cast<char>('a' + i % 26)) + "'";
         }
         MakeStore(many);
         std::string bytes = storage_test::ReadBytes(path);
         ASSERT_GT(bytes.size(), 4096u * 3);
         for (std::size_t i = 4096 * 2; i < 4096 * 3; ++i) bytes[i] = static_cast<char>(i * 7);
         storage_test::WriteBytes(path, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    c.damage(DbPath());
    const std::string damaged = storage_test::ReadBytes(DbPath());
    SqlitePrefsBackend backend(DbPath());
    ASSERT_FALSE(backend.movedAsidePath().empty());
    EXPECT_EQ(storage_test::ReadBytes(backend.movedAsidePath()), damaged);
    EXPECT_TRUE(backend.isOpen());
    EXPECT_TRUE(backend.Load().empty());
    EXPECT_TRUE(backend.Save({{"fresh", 1}}));
  }
}

TEST_F(SqlitePrefsFailureTest, ATableThatRefusesWritesIsReadAndSavingSaysWhy) {
  struct Case {
    const char* name;
    const char* sql;      // run on a store holding kProgress
    const char* because;  // in the problem
  };
  const Case cases[] = {
      {"a view", "ALTER TABLE prefs RENAME TO data; CREATE VIEW prefs AS SELECT * FROM data;",
       "view"},
      {"a trigger",
       "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, "
       "'writes refused'); END;",
       "writes refused"},
      {"a check",
       "ALTER TABLE prefs RENAME TO data; CREATE TABLE prefs (key TEXT PRIMARY KEY, "
       "value CHECK (length(value) < 40)); INSERT INTO prefs SELECT * FROM data;",
       "CHECK constraint failed"},
      {"a trigger that ignores writes",
       "CREATE TRIGGER quiet BEFORE INSERT ON prefs WHEN NEW.key = 'save_game' BEGIN SELECT "
       "RAISE(IGNORE); END;",
       "the write of the entry \"save_game\" changed nothing"},
      {"a trigger that takes writes back",
       "CREATE TRIGGER undo AFTER INSERT ON prefs BEGIN DELETE FROM prefs WHERE key = NEW.key; "
       "END;",
       "it holds 0 entries after 2 were written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    MakeStore(kProgress);
    ASSERT_EQ(Sql(c.sql), "");
    const std::string storedRows = Rows();
    SqlitePrefsBackend backend(DbPath());
    engine::PrefsEntries entries = backend.Load();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(backend.Problem(), "");
    entries["save_game"] = std::string(R"({"Level":12,"softCurrency":17900,"name":"Player"})");
    EXPECT_FALSE(backend.Save(entries));
    EXPECT_NE(backend.Problem().find(c.because), std::string::npos) << backend.Problem();
    EXPECT_EQ(Rows(), storedRows);
    EXPECT_EQ(MovedAsideCount(), 0);
  }
}

// A table that another program made without a unique key can hold a key twice: a save could
// keep only one, so nothing is written.
TEST_F(SqlitePrefsFailureTest, AKeyStoredTwiceIsReadButNeverWrittenOver) {
  ASSERT_EQ(Sql("CREATE TABLE prefs (key TEXT, value); INSERT INTO prefs VALUES ('save_game', "
                "'first'); INSERT INTO prefs VALUES ('save_game', 'second');"),
            "");
  const std::string storedRows = Rows();
  SqlitePrefsBackend backend(DbPath());
  const engine::PrefsEntries entries = backend.Load();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(std::get<std::string>(entries.at("save_game")), "first");
  EXPECT_NE(backend.Problem().find("more than once"), std::string::npos) << backend.Problem();
  EXPECT_FALSE(backend.Save(entries));
  EXPECT_EQ(Rows(), storedRows);
}

// SQLite opens no store whose full path is longer than 512 bytes with "-journal" after it.
TEST_F(SqlitePrefsFailureTest, APathTooLongForSqliteIsSaidToBe) {
  for (const std::size_t length : {std::size_t{504}, std::size_t{505}}) {
    SCOPED_TRACE(length);
    // Folders of at most 200 bytes below the test's own, down to a store path of `length`.
    std::string path = dir_.string();
    const std::string name = "/prefs.sqlite";
    ASSERT_GT(length, path.size() + name.size() + 2);
    while (length - path.size() - name.size() > 201) path += "/" + std::string(200, 'd');
    path += "/" + std::string(length - path.size() - name.size() - 1, 'd') + name;
    ASSERT_EQ(path.size(), length);
    SqlitePrefsBackend backend(path);
    if (length <= 504) {
      backend.Load();
      EXPECT_TRUE(backend.Save({{"level", 2}})) << backend.Problem();
    } else {
      EXPECT_FALSE(backend.isOpen());
      EXPECT_NE(backend.Problem().find("is 505 bytes long, and SQLite opens no store whose path "
                                       "is longer than 504 bytes"),
                std::string::npos)
          << backend.Problem();
    }
  }
}

// Without write permission: as another user when the tests run as root, who may write anything.
TEST_F(SqlitePrefsFailureTest, AReadOnlyStoreIsReadAndSavedOnceItCanBeWritten) {
  MakeStore(kProgress);
  if (::geteuid() == 0) {
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      ASSERT_EQ(::chown(entry.path().c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chown(dir_.c_str(), 65534, 65534), 0);
  }
  const std::string path = DbPath();
  EXPECT_EQ(InChild([&] {
              if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                return std::string("cannot become another user");
              }
              std::filesystem::permissions(path, std::filesystem::perms::owner_read);
              SqlitePrefsBackend backend(path);
              engine::PrefsEntries entries = backend.Load();
              if (entries.size() != 2) return std::string("the entries were not read");
              if (backend.Problem().find("read-only") == std::string::npos) {
                return "no word of read-only at start: " + backend.Problem();
              }
              entries["save_game"] = std::string(R"({"Level":12})");
              if (backend.Save(entries)) return std::string("a save claimed to work");
              if (backend.Problem().find("read-only") == std::string::npos) {
                return "the failed save does not say why: " + backend.Problem();
              }
              // As a player would mend it: the store alone (the run made no -wal or -shm).
              std::filesystem::permissions(
                  path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
              if (!backend.Save(entries)) {
                return "the save was not tried again: " + backend.Problem();
              }
              return std::string();
            }),
            "");
  EXPECT_EQ(MovedAsideCount(), 0);
  EXPECT_EQ(Rows(), "'FIRSTLAUNCH'|integer|0\n'save_game'|text|'{\"Level\":12}'\n");
}

// A disk that fills during play, made by a file size limit: the save fails as one unit and the
// store keeps what it held.
TEST_F(SqlitePrefsFailureTest, ASaveThatRunsOutOfDiskKeepsTheLastSavedEntries) {
  MakeStore(kProgress);
  const std::string path = DbPath();
  EXPECT_EQ(InChild([&] {
              std::signal(SIGXFSZ, SIG_IGN);  // a full disk reports an error, not a signal
              SqlitePrefsBackend backend(path);
              engine::PrefsEntries entries = backend.Load();
              if (entries.size() != 2) return "the entries were not read: " + backend.Problem();
              const rlimit small{64 * 1024, RLIM_INFINITY};
              if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return std::string("no limit");
              for (int i = 0; i < 100; ++i)
                entries["filler" + std::to_string(i)] = std::string(4000, 'f');
              entries["save_game"] = std::string(R"({"Level":12})");
              if (backend.Save(entries))
                return std::string("a save past the limit claimed to work");
              if (backend.Problem().empty()) return std::string("no reason given");
              return std::string();
            }),
            "");
  EXPECT_EQ(Rows(), kProgressRows);
}

}  // namespace
