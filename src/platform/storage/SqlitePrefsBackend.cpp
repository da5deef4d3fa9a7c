#include "platform/storage/SqlitePrefsBackend.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/storage/detail/SqliteValue.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Statement that finalises itself; rc() is what preparing it returned.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK; }
  int rc() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

// SQLite's own word that the file is not a healthy database, the one reason to move it aside.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The file name part of an SQLite URI: the characters that mean something in a URI escaped.
std::string UriPath(const std::string& path) {
  std::string uri;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || std::strchr("/-._~", c) != nullptr) {
      uri += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      uri += escaped;
    }
  }
  return uri;
}

// A problem sentence as a line of the game log.
std::string LogLine(std::string sentence) {
  if (!sentence.empty()) {
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
  }
  return sentence;
}

}  // namespace

SqlitePrefsBackend::SqlitePrefsBackend(std::string path)
    : SqlitePrefsBackend(std::move(path), Options{}) {}

SqlitePrefsBackend::SqlitePrefsBackend(std::string path, Options options)
    : path_(std::move(path)), options_(options) {
  Connect();
}

SqlitePrefsBackend::~SqlitePrefsBackend() { Close(); }

void SqlitePrefsBackend::Close() {
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
  hasTable_ = false;
}

int SqlitePrefsBackend::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

bool SqlitePrefsBackend::isReadOnly() const {
  return db_ != nullptr && sqlite3_db_readonly(db_, "main") == 1;
}

std::string SqlitePrefsBackend::Name() const { return "the preferences file " + path_; }

std::string SqlitePrefsBackend::ErrorText(int rc) const {
  std::string text = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  // The system's reason says most ("Too many open files", "No space left on device"), but
  // it is only meant for the failures that come from the system.
  const int primary = rc & 0xff;
  if (db_ != nullptr &&
      (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL)) {
    if (const int err = sqlite3_system_errno(db_); err != 0) {
      text += ": " + std::string(std::strerror(err));
    }
  }
  return text;
}

SqlitePrefsBackend::Opened SqlitePrefsBackend::Fail(int rc, const std::string& what) {
  if (IsDamage(rc)) {
    problem_ = Name() + " is damaged (" + ErrorText(rc) + ")";
    return Opened::Damaged;
  }
  problem_ = Name() + " " + what + " (" + ErrorText(rc) + ")";
  return Opened::Unavailable;
}

// Opens the store, moving a damaged one aside and starting afresh when that is allowed. False
// (with problem_ set) when no usable connection came of it.
bool SqlitePrefsBackend::Connect() {
  Opened opened = Open();
  if (opened == Opened::Damaged && !options_.readOnly) {
    const std::string reason = problem_;
    if (MoveAside(reason)) opened = Open();
  }
  if (opened != Opened::Ready) {
    if (opened == Opened::Damaged && options_.readOnly) {
      problem_ += "; the game moves it aside when it next starts";
    }
    Close();
    return false;
  }
  problem_ = isReadOnly() && !options_.readOnly
                 ? Name() + " is read-only, so nothing can be saved to it"
                 : "";
  return true;
}

SqlitePrefsBackend::Opened SqlitePrefsBackend::Open() {
  Close();
  return options_.readOnly ? OpenForReading() : OpenForWriting();
}

SqlitePrefsBackend::Opened SqlitePrefsBackend::OpenForWriting() {
  std::error_code ec;
  const fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  const int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, "cannot be opened");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
  // The first statement reads the header: a file that is not a database fails here. A
  // read-only file keeps the journal it has and is only read.
  if (const int mode = Exec("PRAGMA journal_mode=WAL");
      mode != SQLITE_OK && (mode & 0xff) != SQLITE_READONLY) {
    return Fail(mode, "cannot be opened");
  }
  Exec("PRAGMA synchronous=FULL");
  return CheckAndFindTable();
}

// A look that leaves every byte as it was. A store in use by a game (or left by a killed one)
// has its -wal and -shm files: the log is read through the index without writing to it. Without
// them everything is in the main file, which is then read as one that nothing changes (a game
// writes its main file only when it closes or its log grows long, never at start).
SqlitePrefsBackend::Opened SqlitePrefsBackend::OpenForReading() {
  std::error_code ec;
  // An empty log (left when a game could open no more files) holds no save.
  const auto logSize = fs::file_size(path_ + "-wal", ec);
  const bool hasLog = !ec && logSize > 0;
  const bool hasIndex = fs::exists(path_ + "-shm", ec);
  const std::string uri = "file:" + UriPath(path_) +
                          (hasLog && hasIndex ? "?mode=ro&readonly_shm=1" : "?mode=ro&immutable=1");
  const int rc =
      sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, "cannot be opened");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
  if (hasLog && !hasIndex) {
    engine::Log::Warning("The last saves in " + path_ + "-wal are not shown: its index " + path_ +
                         "-shm is missing (the game reads them when it next opens the store)");
  }
  return CheckAndFindTable();
}

SqlitePrefsBackend::Opened SqlitePrefsBackend::CheckAndFindTable() {
  {
    Statement check(db_, "PRAGMA quick_check");
    if (!check.ok()) return Fail(check.rc(), "cannot be read");
    if (const int rc = sqlite3_step(check.get()); rc != SQLITE_ROW) {
      return Fail(rc, "cannot be read");
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::strcmp(verdict, "ok") != 0) {
      problem_ = Name() + " is damaged (quick_check: " + (verdict ? verdict : "no verdict") + ")";
      return Opened::Damaged;
    }
  }
  {
    Statement find(db_, "SELECT 1 FROM sqlite_master WHERE name = 'prefs'");
    if (!find.ok()) return Fail(find.rc(), "cannot be read");
    const int rc = sqlite3_step(find.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail(rc, "cannot be read");
    hasTable_ = rc == SQLITE_ROW;
  }
  if (!hasTable_) {
    // A store that cannot be written is read as empty; its first save tries again.
    if (options_.readOnly || isReadOnly()) return Opened::Ready;
    const int rc = Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)");
    if (rc != SQLITE_OK) return Fail(rc, "cannot be set up");
    hasTable_ = true;
  }
  Statement probe(db_, "SELECT key, value FROM prefs LIMIT 0");
  if (!probe.ok()) return Fail(probe.rc(), "has a prefs table the game cannot read");
  return Opened::Ready;
}

bool SqlitePrefsBackend::MoveAside(const std::string& reason) {
  Close();
  std::error_code ec;
  if (!fs::exists(path_, ec)) return false;
  // Two damaged stores in the same second must not overwrite the first one kept.
  const std::string stamped = path_ + ".corrupt-" + UtcStamp();
  std::string target = stamped;
  for (int n = 2; fs::exists(target, ec); ++n) target = stamped + "-" + std::to_string(n);
  fs::rename(path_, target, ec);
  if (ec) {
    engine::Log::Error(LogLine(reason + " and could not be moved aside: " + ec.message()));
    problem_ = reason + " and cannot be moved aside (" + ec.message() + ")";
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, target + suffix, ec);
  }
  movedAside_ = target;
  engine::Log::Error(
      LogLine(reason + "; it was moved aside as " + target + " and a fresh store was started"));
  return true;
}

engine::PrefsEntries SqlitePrefsBackend::Load() {
  engine::PrefsEntries entries;
  knowsTheStore_ = false;
  duplicateKey_.clear();
  if (db_ == nullptr) return entries;
  if (!hasTable_) {
    knowsTheStore_ = true;  // nothing stored yet
    return entries;
  }
  Statement select(db_, "SELECT key, value FROM prefs");
  if (!select.ok()) {
    Fail(select.rc(), "cannot be read");
    Close();
    return {};
  }
  int keptRows = 0;
  std::string unusual;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT) {
      ++keptRows;
      continue;
    }
    std::string key = detail::ColumnBytes(select.get(), 0);
    std::string note;
    engine::PrefsValue value = detail::ReadValue(select.get(), 1, note);
    if (!note.empty()) unusual += (unusual.empty() ? "\"" : ", \"") + key + "\" (" + note + ")";
    if (!entries.emplace(key, std::move(value)).second && duplicateKey_.empty()) {
      duplicateKey_ = std::move(key);
    }
  }
  if (rc != SQLITE_DONE) {
    Fail(rc, "cannot be read");
    Close();
    return {};
  }
  knowsTheStore_ = true;
  if (!unusual.empty()) {
    engine::Log::Warning(LogLine(Name()) +
                         " holds values that are no int, float or text; they are kept as " +
                         "stored: " + unusual);
  }
  if (keptRows > 0) {
    engine::Log::Warning(LogLine(Name()) + " holds " + std::to_string(keptRows) +
                         " row(s) whose key is not a text; the game cannot use them and leaves "
                         "them as they are");
  }
  if (!duplicateKey_.empty()) {
    problem_ = Name() + " holds the key \"" + duplicateKey_ +
               "\" more than once; the game reads the first and writes nothing to this store, "
               "since a save would keep only one of them";
    engine::Log::Error(LogLine(problem_));
  }
  return entries;
}

// Whether a store that this run has not read holds nothing it could lose. When it holds
// something, this run never writes to it (refused_).
bool SqlitePrefsBackend::StoreIsEmpty() {
  if (!hasTable_) return true;
  Statement any(db_, "SELECT 1 FROM prefs LIMIT 1");
  const int rc = any.ok() ? sqlite3_step(any.get()) : any.rc();
  if (rc == SQLITE_DONE) return true;
  if (rc != SQLITE_ROW) {
    Fail(rc, "cannot be read");
    return false;
  }
  refused_ = true;
  problem_ = Name() + " could only be opened after this run had started without it; it holds " +
             "progress that this run never read, so nothing of this run is written over it";
  engine::Log::Error(LogLine(problem_));
  return false;
}

bool SqlitePrefsBackend::Save(const engine::PrefsEntries& entries) {
  if (options_.readOnly) {
    problem_ = Name() + " is open only for reading";
    return false;
  }
  if (refused_ || !duplicateKey_.empty()) return false;  // problem_ says why
  // Not open, or open for reading only: try again, the disk or the file may be fine by now.
  if (db_ == nullptr || isReadOnly()) {
    if (!Connect() || isReadOnly()) return false;
  }
  if (!knowsTheStore_ && !StoreIsEmpty()) return false;
  if (!WriteAll(entries)) return false;
  knowsTheStore_ = true;
  problem_.clear();
  return true;
}

bool SqlitePrefsBackend::WriteAll(const engine::PrefsEntries& entries) {
  int rc = Exec("BEGIN IMMEDIATE");
  // Rows whose key is not a text were never entries: they stay.
  if (rc == SQLITE_OK) rc = Exec("DELETE FROM prefs WHERE typeof(key) = 'text'");
  if (rc == SQLITE_OK) {
    Statement insert(db_, "INSERT INTO prefs (key, value) VALUES (?1, ?2)");
    rc = insert.rc();
    for (auto it = entries.begin(); rc == SQLITE_OK && it != entries.end(); ++it) {
      sqlite3_stmt* s = insert.get();
      sqlite3_reset(s);
      sqlite3_bind_text(s, 1, it->first.data(), static_cast<int>(it->first.size()),
                        SQLITE_TRANSIENT);
      detail::BindValue(s, 2, it->second);
      rc = sqlite3_step(s);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
  }
  if (rc == SQLITE_OK) rc = Exec("COMMIT");
  if (rc == SQLITE_OK) return true;
  problem_ = Name() + " could not be written (" + ErrorText(rc) + ")";
  Exec("ROLLBACK");
  // The next save opens the file afresh: after an I/O error SQLite wants a new connection,
  // and a file mended in between (space freed, permissions given back) is then seen as it is.
  Close();
  return false;
}

}  // namespace platform
