#pragma once

// A folder of its own for each storage test, with what the tests need to set a store up the
// way a device or another program would leave it, and to see whether anything in it changed.

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/SqlitePrefsBackend.h"

namespace storage_test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Every file of a folder (not below it) with its size and a digest of its bytes; a folder in
// it is listed as "<dir>".
using FolderContents = std::map<std::string, std::string>;

inline FolderContents Contents(const fs::path& folder) {
  FolderContents contents;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string bytes = entry.is_directory() ? "" : ReadBytes(entry.path());
    contents[entry.path().filename().string()] =
        entry.is_directory() ? "<dir>"
                             : std::to_string(bytes.size()) + " bytes, digest " +
                                   std::to_string(std::hash<std::string>()(bytes));
  }
  return contents;
}

// Runs `body` in a forked child (for process-wide limits and identities) and gives back what
// it reported: empty for success, else its complaint. A child that dies says so.
inline std::string InChild(const std::function<std::string()>& body) {
  int report[2];
  if (::pipe(report) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    ::close(report[0]);
    const std::string complaint = body();
    (void)!::write(report[1], complaint.data(), complaint.size());
    ::close(report[1]);
    ::_exit(0);
  }
  ::close(report[1]);
  std::string complaint;
  char buf[512];
  for (ssize_t n; (n = ::read(report[0], buf, sizeof buf)) > 0;) complaint.append(buf, n);
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the child died (" + complaint + ")";
  return complaint;
}

// A child process that runs `body`, then reports the one-letter verdict `body` gave and waits to
// be killed, the way a game dies in the middle of play with its files still open. Gives the
// child's id and its verdict (0 when none came).
struct WaitingChild {
  pid_t pid = -1;
  char verdict = 0;
};

inline WaitingChild StartWaitingChild(const std::function<char()>& body) {
  WaitingChild child;
  int ready[2];
  if (::pipe(ready) != 0) return child;
  child.pid = ::fork();
  if (child.pid == 0) {
    ::close(ready[0]);
    const char verdict = body();
    (void)!::write(ready[1], &verdict, 1);
    for (;;) ::pause();  // killed here
  }
  ::close(ready[1]);
  if (child.pid > 0 && ::read(ready[0], &child.verdict, 1) != 1) child.verdict = 0;
  ::close(ready[0]);
  return child;
}

// Kills the child with SIGKILL; whether it died of it.
inline bool Kill(const WaitingChild& child) {
  ::kill(child.pid, SIGKILL);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  return WIFSIGNALED(status);
}

// The user that the read-only cases run as when the tests run as root, whom no file mode stops.
constexpr uid_t kOtherUser = 65534;  // nobody
constexpr gid_t kOtherGroup = 65534;

// Gives `folder` and everything in it to kOtherUser (when root: as any other user, the files are
// that user's already).
inline void GiveToOtherUser(const fs::path& folder) {
  if (::geteuid() != 0) return;
  ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherGroup), 0);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    ASSERT_EQ(::lchown(entry.path().c_str(), kOtherUser, kOtherGroup), 0) << entry.path();
  }
}

// Runs `body` in a child as kOtherUser when the tests run as root (else as this user), so
// that file modes apply to it. Gives back its complaint, as InChild does.
inline std::string AsOtherUser(const std::function<std::string()>& body) {
  return InChild([&] {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0)) {
      return std::string("cannot become another user");
    }
    return body();
  });
}

// The files of `folder` whose names start with `prefix`.
inline std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Saves `level` and closes the store, as a game that quits.
inline void SaveLevel(const std::string& path, int level) {
  platform::SqlitePrefsBackend backend(path);
  backend.Load();
  ASSERT_TRUE(backend.Save({{"level", level}})) << backend.Problem();
}

// Saves `level` in a child that dies with the store open, as a killed game: the save is in the
// -wal file only.
inline void SaveLevelAndDie(const std::string& path, int level) {
  ASSERT_EQ(InChild([&] {
              auto* backend = new platform::SqlitePrefsBackend(path);  // never closed
              backend->Load();
              return backend->Save({{"level", level}}) ? std::string() : backend->Problem();
            }),
            "");
}

// Runs `sql` in a child that dies with the connection open: what it wrote is in the -wal (or,
// for a store in rollback mode, in the file, with its rollback journal beside it).
inline void WriteAndDie(const std::string& path, const std::string& sql) {
  ASSERT_EQ(InChild([&] {
              sqlite3* db = nullptr;
              sqlite3_open(path.c_str(), &db);
              if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                return std::string(sqlite3_errmsg(db));
              }
              // Pages of an open transaction reach the file, after its journal: a hot journal.
              sqlite3_db_cacheflush(db);
              return std::string();
            }),
            "");
}

class StoreFolder : public testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("glosshop-prefs-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  std::string DbPath() const { return (dir_ / "prefs.sqlite").string(); }

  // Runs `sql` on a connection of its own (the way another program would); "" or SQLite's
  // message.
  std::string Sql(const std::string& sql) const {
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open(DbPath().c_str(), &db) != SQLITE_OK) {
      error = sqlite3_errmsg(db);
    } else {
      char* message = nullptr;
      if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : "failed";
      }
      sqlite3_free(message);
    }
    sqlite3_close(db);
    return error;
  }

  // A store as the game makes it, holding `rows` (SQL values, e.g. "'text'", "12").
  void MakeStore(const std::map<std::string, std::string>& rows) const {
    std::string sql =
        "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);";
    for (const auto& [key, value] : rows)
      sql += "INSERT INTO prefs VALUES ('" + key + "', " + value + ");";
    ASSERT_EQ(Sql(sql), "");
  }

  // Every row of the store as "key|type|quoted value", in key order, read by SQLite itself.
  std::string Rows() const {
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open_v2(DbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(db,
                         "SELECT quote(key), typeof(value), quote(value) FROM prefs ORDER BY key",
                         -1, &s, nullptr);
      while (s != nullptr && sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < 3; ++c) {
          rows += reinterpret_cast<const char*>(sqlite3_column_text(s, c));
          rows += c < 2 ? "|" : "\n";
        }
      }
      sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return rows;
  }

  // The files whose names start with "prefs.sqlite.corrupt".
  int MovedAsideCount() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.path().filename().string().rfind("prefs.sqlite.corrupt", 0) == 0) ++count;
    }
    return count;
  }

  fs::path dir_;
};

}  // namespace storage_test
