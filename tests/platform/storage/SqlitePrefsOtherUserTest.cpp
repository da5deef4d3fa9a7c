// A store and its companion files as another user, or a run without write permission, leaves
// them: a read-only run makes nothing that stops a later one, an index nobody uses is made
// again, and what cannot be mended is named. As root (who may write anything) the store is run
// as another user; file modes only mean something to that user.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "platform/storage/SqlitePrefsBackend.h"
#include "platform/storage/StoreFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::SqlitePrefsBackend;
using storage_test::AsOtherUser;
using storage_test::GiveToOtherUser;

class SqlitePrefsOtherUserTest : public storage_test::StoreFolder {
 protected:
  void SaveLevel(int level) const {
    SqlitePrefsBackend backend(DbPath());
    backend.Load();
    ASSERT_TRUE(backend.Save({{"level", level}})) << backend.Problem();
  }
};

// Every file of the folder that the running user could not write, by name.
std::string UnwritableFiles(const fs::path& folder) {
  std::string names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (::access(entry.path().c_str(), W_OK) != 0) names += entry.path().filename().string() + " ";
  }
  return names;
}

TEST_F(SqlitePrefsOtherUserTest, AReadOnlyRunLeavesNothingThatStopsALaterRun) {
  SaveLevel(3);
  GiveToOtherUser(dir_);
  const std::string path = DbPath();
  EXPECT_EQ(AsOtherUser([&] {
              fs::permissions(
                  path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
              {
                SqlitePrefsBackend backend(path);
                engine::PrefsEntries entries = backend.Load();
                if (entries != engine::PrefsEntries{{"level", 3}}) return std::string("not read");
                entries["level"] = 4;
                if (backend.Save(entries)) return std::string("a save claimed to work");
              }
              if (const std::string files = UnwritableFiles(dir_); files != "prefs.sqlite ") {
                return "the run left files this user cannot write: " + files;
              }
              // The player makes the store writable again, and nothing else.
              fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
              SqlitePrefsBackend backend(path);
              engine::PrefsEntries entries = backend.Load();
              entries["level"] = 4;
              if (!backend.Save(entries)) return "the next run cannot save: " + backend.Problem();
              return std::string();
            }),
            "");
  EXPECT_EQ(Rows(), "'level'|integer|4\n");
}

TEST_F(SqlitePrefsOtherUserTest, CompanionFilesThisUserCannotWriteAreMadeAgainOrNamed) {
  if (::geteuid() != 0) GTEST_SKIP() << "leaving files of another user needs root";
  struct Case {
    const char* name;
    // Leaves the companion files (as root, the other user's store given to it already);
    // gives back what ends the arrangement (a connection another program holds).
    std::function<std::function<void()>()> arrange;
    bool saves;
    const char* said;  // in the log when it saves, in the problem when it does not
  };
  const std::string path = DbPath();
  const auto readOnlyIndex = [&](uid_t owner, mode_t mode) {
    storage_test::WriteBytes(path + "-shm", std::string(32768, '\0'));
    EXPECT_EQ(::chown((path + "-shm").c_str(), owner, owner), 0);
    EXPECT_EQ(::chmod((path + "-shm").c_str(), mode), 0);
  };
  const Case cases[] = {
      {"an index left read-only by an earlier run",
       [&] {
         readOnlyIndex(storage_test::kOtherUser, 0444);
         return [] {};
       },
       true, "so it was removed and SQLite makes it again"},
      {"an index of root's, left by a run with sudo",
       [&] {
         readOnlyIndex(0, 0644);
         return [] {};
       },
       true, "so it was removed and SQLite makes it again"},
      {"an index that root's program has open",
       [&] {
         // In a process of its own: a connection must not cross a fork.
         const storage_test::WaitingChild holder = storage_test::StartWaitingChild([&] {
           sqlite3* db = nullptr;
           sqlite3_open(path.c_str(), &db);
           const bool read =
               sqlite3_exec(db, "SELECT * FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
           // As root, SQLite gives the files it makes to the store's owner: taken back here.
           return read && ::chown((path + "-shm").c_str(), 0, 0) == 0 ? 'y' : 'n';
         });
         EXPECT_EQ(holder.verdict, 'y');
         return std::function<void()>([holder] { storage_test::Kill(holder); });
       },
       false, "-shm cannot be written by this user"},
      {"a -wal of root's that holds a save",
       [&] {
         storage_test::InChild([&] {
           auto* backend = new SqlitePrefsBackend(path);  // a game run with sudo, killed
           backend->Load();
           return backend->Save({{"level", 5}}) ? std::string() : backend->Problem();
         });
         for (const char* suffix : {"-wal", "-shm"}) {
           EXPECT_EQ(::chown((path + suffix).c_str(), 0, 0), 0);
         }
         return [] {};
       },
       false, "-wal cannot be written by this user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    SaveLevel(3);
    GiveToOtherUser(dir_);
    const std::function<void()> done = c.arrange();
    EXPECT_EQ(AsOtherUser([&] {
                engine::LogCapture log;
                SqlitePrefsBackend backend(path);
                engine::PrefsEntries entries = backend.Load();
                if (entries.empty()) return "nothing was read: " + backend.Problem();
                entries["level"] = 9;
                const bool saved = backend.Save(entries);
                if (saved != c.saves) {
                  return std::string(saved ? "it saved" : "it did not save: ") + backend.Problem();
                }
                const bool said = c.saves ? log.Contains(c.said)
                                          : backend.Problem().find(c.said) != std::string::npos;
                if (!said) return "not said: " + std::string(c.said) + " in " + backend.Problem();
                return std::string();
              }),
              "");
    done();
  }
}

}  // namespace
