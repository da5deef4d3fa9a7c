#pragma once

// A folder of its own for each storage test, with what the tests need to set a store up the
// way a device or another program would leave it, and to see whether anything in it changed.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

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
