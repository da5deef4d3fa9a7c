#include "platform/storage/SqlitePrefsBackend.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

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

// Statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return ok_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};

}  // namespace

SqlitePrefsBackend::SqlitePrefsBackend(std::string path) : path_(std::move(path)) {
  if (!Open()) {
    MoveAside(db_ ? sqlite3_errmsg(db_) : "it cannot be opened");  // closes the file first
    if (!Open()) {
      engine::Log::Error("The preferences file " + path_ +
                         " cannot be created; preferences are kept in memory for this run");
      Close();
    }
  }
}

SqlitePrefsBackend::~SqlitePrefsBackend() { Close(); }

void SqlitePrefsBackend::Close() {
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqlitePrefsBackend::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqlitePrefsBackend::Open() {
  std::error_code ec;
  const fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // The first statements read the header: a file that is not a database fails here.
  if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL")) return false;
  {
    Statement check(db_, "PRAGMA quick_check");
    if (!check.ok() || sqlite3_step(check.get()) != SQLITE_ROW) return false;
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string(verdict) != "ok") return false;
  }
  if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)")) {
    return false;
  }
  Statement probe(db_, "SELECT key, value FROM prefs LIMIT 1");
  return probe.ok();
}

void SqlitePrefsBackend::MoveAside(const std::string& reason) {
  Close();
  std::error_code ec;
  if (!fs::exists(path_, ec)) return;
  // Two damaged stores in the same second must not overwrite the first one kept.
  const std::string stamped = path_ + ".corrupt-" + UtcStamp();
  std::string target = stamped;
  for (int n = 2; fs::exists(target, ec); ++n) target = stamped + "-" + std::to_string(n);
  fs::rename(path_, target, ec);
  if (ec) {
    engine::Log::Error("The preferences file " + path_ + " is damaged (" + reason +
                       ") and could not be moved aside: " + ec.message());
    return;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, target + suffix, ec);
  }
  movedAside_ = target;
  engine::Log::Error("The preferences file " + path_ + " is damaged (" + reason +
                     "); it was moved aside as " + target + " and a fresh store was started");
}

engine::PrefsEntries SqlitePrefsBackend::Load() {
  engine::PrefsEntries entries;
  if (db_ == nullptr) return entries;
  Statement select(db_, "SELECT key, value FROM prefs");
  if (!select.ok()) return entries;
  while (sqlite3_step(select.get()) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    if (key == nullptr) continue;
    switch (sqlite3_column_type(select.get(), 1)) {
      case SQLITE_INTEGER:
        entries.insert_or_assign(key, static_cast<int>(sqlite3_column_int64(select.get(), 1)));
        break;
      case SQLITE_FLOAT:
        entries.insert_or_assign(key, static_cast<float>(sqlite3_column_double(select.get(), 1)));
        break;
      case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        const int bytes = sqlite3_column_bytes(select.get(), 1);
        entries.insert_or_assign(key,
                                 std::string(text ? text : "", static_cast<std::size_t>(bytes)));
        break;
      }
      default:
        break;  // a value of a kind the game never writes
    }
  }
  return entries;
}

bool SqlitePrefsBackend::Save(const engine::PrefsEntries& entries) {
  if (db_ == nullptr) return false;
  if (!Exec("BEGIN IMMEDIATE")) return false;
  bool ok = Exec("DELETE FROM prefs");
  if (ok) {
    Statement insert(db_, "INSERT INTO prefs (key, value) VALUES (?1, ?2)");
    ok = insert.ok();
    for (auto it = entries.begin(); ok && it != entries.end(); ++it) {
      sqlite3_stmt* s = insert.get();
      sqlite3_reset(s);
      sqlite3_bind_text(s, 1, it->first.c_str(), static_cast<int>(it->first.size()),
                        SQLITE_TRANSIENT);
      if (const int* i = std::get_if<int>(&it->second)) {
        sqlite3_bind_int64(s, 2, *i);
      } else if (const float* f = std::get_if<float>(&it->second)) {
        sqlite3_bind_double(s, 2, static_cast<double>(*f));
      } else {
        const std::string& text = std::get<std::string>(it->second);
        sqlite3_bind_text(s, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
      ok = sqlite3_step(s) == SQLITE_DONE;
    }
  }
  if (ok && Exec("COMMIT")) return true;
  engine::Log::Error(std::string("Saving the preferences failed: ") + sqlite3_errmsg(db_));
  Exec("ROLLBACK");
  return false;
}

}  // namespace platform
