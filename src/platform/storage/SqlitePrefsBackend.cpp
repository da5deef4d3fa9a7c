#include "platform/storage/SqlitePrefsBackend.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/storage/detail/CompanionFiles.h"
#include "platform/storage/detail/SqliteValue.h"
#include "platform/storage/detail/StoreStamp.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// A main file larger than this is not read whole into memory to tell its own mark (a store of
// 300,000 entries is some 10 MiB); its -wal is then replayed as SQLite always does.
constexpr std::int64_t kLargestFileToReadAlone = std::int64_t{256} << 20;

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
  hasStamp_ = false;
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

// What SQLite's words leave out when a failure comes from around the store rather than from it:
// a companion file that this process cannot write, or a path longer than SQLite can open.
std::string SqlitePrefsBackend::Cause(int rc) const {
  const int primary = rc & 0xff;
  if (primary == SQLITE_CANTOPEN) {
    if (const std::string full = detail::FullPath(path_); full.size() > detail::kLongestStorePath) {
      return "; its full path " + full + " is " + std::to_string(full.size()) +
             " bytes long, and SQLite opens no store whose path is longer than " +
             std::to_string(detail::kLongestStorePath) + " bytes: the data folder needs a " +
             "shorter path";
    }
  }
  if (primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY && primary != SQLITE_IOERR &&
      primary != SQLITE_PERM) {
    return "";
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string file = path_ + suffix;
    if (!detail::Exists(file)) continue;
    if (detail::RegularFileSize(file) < 0) {
      return "; its companion file " + file + " is not a regular file";
    }
    if (std::string why; !detail::Writable(file, why)) {
      return "; its companion file " + file + " cannot be written by this user (" + why +
             "): it was left by another user, or made read-only; give it back to this user";
    }
  }
  return "";
}

SqlitePrefsBackend::Opened SqlitePrefsBackend::Fail(int rc, const std::string& what) {
  if (IsDamage(rc)) {
    problem_ = Name() + " is damaged (" + ErrorText(rc) + ")";
    return Opened::Damaged;
  }
  problem_ = Name() + " " + what + " (" + ErrorText(rc) + ")" + Cause(rc);
  return Opened::Unavailable;
}

void SqlitePrefsBackend::Warn(const std::string& sentence) {
  // A store that is only read is opened again at every save: each thing is said once.
  if (told_.insert(sentence).second) engine::Log::Warning(sentence);
}

void SqlitePrefsBackend::Notice(const std::string& sentence) {
  notices_.push_back(sentence);
  engine::Log::Warning(LogLine(sentence));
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
  // A store this process may not write is only read. Opened for writing, SQLite would make its
  // -wal and -shm files as read-only as the store, and no later run could write them.
  if (std::string why; detail::Exists(path_) && !detail::Writable(path_, why)) {
    return OpenForReading();
  }
  if (const Opened kept = KeepJournalAside(); kept != Opened::Ready) return kept;
  RemoveUnwritableCompanions();
  Opened opened = ConnectForWriting();
  if (opened == Opened::Ready) {
    if (const std::string why = WalIsNotNewest(); !why.empty()) {
      Close();  // without a checkpoint: nothing of that -wal reaches the store's file
      opened = KeepWalAside(why);
      if (opened == Opened::Ready) opened = ConnectForWriting();
    }
  }
  if (opened != Opened::Ready) return opened;
  // The -wal is this store's: from here a clean close folds it into the file, as always.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return CheckAndFindTable();
}

SqlitePrefsBackend::Opened SqlitePrefsBackend::ConnectForWriting() {
  const int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, "cannot be opened");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
  // Until the -wal is known to be this store's, closing must not checkpoint it into the file.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The first statement reads the header: a file that is not a database fails here. A store
  // whose companion files cannot be written is only read (and a save names the file).
  if (const int mode = Exec("PRAGMA journal_mode=WAL");
      mode != SQLITE_OK && (mode & 0xff) != SQLITE_READONLY) {
    return Fail(mode, "cannot be opened");
  }
  Exec("PRAGMA synchronous=FULL");
  return Opened::Ready;
}

// Why the -wal that the open connection lays over the store's file is not the store's newest
// state; empty when it is, or when nothing can be told: no -wal, a file without the mark (made
// before it), or a file that does not read alone (a checkpoint cut short, say). The -wal is then
// replayed as SQLite always does.
std::string SqlitePrefsBackend::WalIsNotNewest() {
  if (detail::RegularFileSize(path_ + "-wal") <= 0 || detail::RegularFileSize(path_) <= 0) {
    return "";
  }
  std::string why;
  const detail::Connection alone = detail::OpenMainFileAlone(path_, kLargestFileToReadAlone, why);
  if (alone == nullptr) return "";
  const detail::StampRead read = detail::ReadStamp(alone.get());
  if (read.found != detail::StampRead::Found::Stamp) return "";
  return detail::WhyWalIsNotNewest(alone.get(), read.stamp, db_);
}

SqlitePrefsBackend::Opened SqlitePrefsBackend::KeepWalAside(const std::string& why) {
  const std::string wal = path_ + "-wal";
  const std::string kept = detail::NameToKeep(wal, "kept");
  if (const std::string error = detail::Rename(wal, kept); !error.empty()) {
    problem_ = Name() + " cannot be opened: the saves in " + wal + " are not its newest (" + why +
               "), and that file cannot be kept aside (" + error + ")";
    engine::Log::Error(LogLine(problem_));
    return Opened::Unavailable;
  }
  std::error_code ec;
  fs::remove(path_ + "-shm", ec);  // the index of the file kept aside; SQLite makes a new one
  Notice("the saves in " + wal + " are not the newest of " + Name() + " (" + why +
         "); they were kept aside as " + kept + " and the store goes on from its own file");
  return Opened::Ready;
}

SqlitePrefsBackend::Opened SqlitePrefsBackend::KeepJournalAside() {
  const std::string journal = path_ + "-journal";
  // An empty journal holds nothing to roll back; one beside a store in rollback mode may be
  // SQLite's own, from a new store whose switch to WAL was cut short.
  if (!detail::Exists(journal) || detail::RegularFileSize(journal) == 0 ||
      detail::HeaderSaysRollbackJournal(path_)) {
    return Opened::Ready;
  }
  const std::string kept = detail::NameToKeep(journal, "kept");
  if (const std::string error = detail::Rename(journal, kept); !error.empty()) {
    problem_ = Name() + " cannot be opened: the rollback journal " + journal +
               " beside it was not written by the game, and it cannot be kept aside (" + error +
               "); opened now, SQLite would roll it back into the store";
    engine::Log::Error(LogLine(problem_));
    return Opened::Unavailable;
  }
  Notice("a rollback journal " + journal + " lay beside " + Name() +
         ", which keeps its saves in a -wal file and never writes one; it was kept aside as " +
         kept + " instead of being rolled back into the store");
  return Opened::Ready;
}

// A -shm index (or an empty -wal) that this process cannot write makes every save fail with
// "attempt to write a readonly database". Neither holds a save: when no program has the store
// open, they are removed and SQLite makes them again.
void SqlitePrefsBackend::RemoveUnwritableCompanions() {
  const std::string shm = path_ + "-shm";
  const std::string wal = path_ + "-wal";
  std::string shmWhy;
  std::string walWhy;
  const bool shmStuck = detail::RegularFileSize(shm) >= 0 && !detail::Writable(shm, shmWhy);
  const bool walStuck = detail::RegularFileSize(wal) == 0 && !detail::Writable(wal, walWhy);
  if ((!shmStuck && !walStuck) || detail::IndexInUse(shm)) return;
  if (shmStuck && ::unlink(shm.c_str()) == 0) {
    engine::Log::Warning("The index " + shm + " could not be written by this run (" + shmWhy +
                         "); no program had the store open, so it was removed and SQLite makes "
                         "it again");
  }
  if (walStuck && ::unlink(wal.c_str()) == 0) {
    engine::Log::Warning("The empty " + wal + " could not be written by this run (" + walWhy +
                         "); it held no save, so it was removed");
  }
}

// A look that leaves every byte as it was. A store in use by a game (or left by a killed one)
// has its -wal and -shm files: the log is read through the index without writing to it. Without
// them everything is in the main file, which is then read as one that nothing changes (a game
// writes its main file only when it closes or its log grows long, never at start). A -journal
// is never applied (the file system the look uses does not see it), and a -wal that is not the
// store's newest state is left out. A game whose store it may not write reads it so too.
SqlitePrefsBackend::Opened SqlitePrefsBackend::OpenForReading() {
  const std::string wal = path_ + "-wal";
  const std::string shm = path_ + "-shm";
  const std::string journal = path_ + "-journal";
  // An empty log (left when a game could open no more files) holds no save.
  const bool hasLog = detail::RegularFileSize(wal) > 0;
  const bool hasIndex = detail::Exists(shm);
  const std::string uri = "file:" + UriPath(path_) +
                          (hasLog && hasIndex ? "?mode=ro&readonly_shm=1" : "?mode=ro&immutable=1");
  const int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 detail::LookingFileSystem());
  if (rc != SQLITE_OK) return Fail(rc, "cannot be opened");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
  const char* later =
      options_.readOnly ? "when it next opens the store" : "once it can write the store";
  if (hasLog && !hasIndex) {
    Warn("The last saves in " + wal + " are not shown: its index " + shm +
         " is missing (the game reads them " + later + ")");
  }
  if (hasLog && hasIndex) {
    if (const std::string why = WalIsNotNewest(); !why.empty()) {
      std::string error;
      if (detail::Connection alone =
              detail::OpenMainFileAlone(path_, kLargestFileToReadAlone, error)) {
        Close();
        db_ = alone.release();
        Warn("The saves in " + wal + " are not the newest of " + path_ + " (" + why +
             "); they are not shown, and the game keeps them aside " + later);
      }
    }
  }
  if (detail::Exists(journal) && detail::RegularFileSize(journal) != 0) {
    Warn("The rollback journal " + journal + " beside " + path_ +
         " is not applied here (the game " +
         (detail::HeaderSaysRollbackJournal(path_) ? "leaves it to SQLite" : "keeps it aside") +
         " " + later + ")");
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
    Statement find(db_, "SELECT name FROM sqlite_master WHERE name IN ('prefs', 'glosshop_store')");
    if (!find.ok()) return Fail(find.rc(), "cannot be read");
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(find.get())) == SQLITE_ROW) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(find.get(), 0));
      (std::strcmp(name, "prefs") == 0 ? hasTable_ : hasStamp_) = true;
    }
    if (rc != SQLITE_DONE) return Fail(rc, "cannot be read");
  }
  if (!hasTable_) {
    // A store that cannot be written is read as empty; its first save tries again.
    if (options_.readOnly || isReadOnly()) return Opened::Ready;
    // A new store: its table and its mark in one transaction, then a checkpoint, so that the
    // store's own file holds the mark from the start.
    std::string sql = "BEGIN; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value); ";
    if (!hasStamp_) sql += detail::MakeStampSql(0);
    sql += "COMMIT;";
    if (const int rc = Exec(sql.c_str()); rc != SQLITE_OK) {
      const Opened failed = Fail(rc, "cannot be set up");
      Exec("ROLLBACK");
      return failed;
    }
    hasTable_ = hasStamp_ = true;
    Exec("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  Statement probe(db_, "SELECT key, value FROM prefs LIMIT 0");
  if (!probe.ok()) return Fail(probe.rc(), "has a prefs table the game cannot read");
  return Opened::Ready;
}

bool SqlitePrefsBackend::MoveAside(const std::string& reason) {
  Close();
  if (!detail::Exists(path_)) return false;
  // Two damaged stores in the same second must not overwrite the first one kept.
  const std::string target = detail::NameToKeep(path_, "corrupt");
  if (const std::string error = detail::Rename(path_, target); !error.empty()) {
    engine::Log::Error(LogLine(reason + " and could not be moved aside: " + error));
    problem_ = reason + " and cannot be moved aside (" + error + ")";
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    if (detail::Exists(path_ + suffix)) detail::Rename(path_ + suffix, target + suffix);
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
  std::string ignored;  // what a write that changed nothing was meant to write
  bool markMade = false;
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
      // A trigger that ignores the insert (RAISE(IGNORE)) lets it succeed without a row.
      if (rc == SQLITE_OK && sqlite3_changes(db_) != 1) {
        ignored = "the write of the entry \"" + it->first + "\" changed nothing in it";
        break;
      }
    }
  }
  if (rc == SQLITE_OK && ignored.empty()) {
    // What a trigger removed again after its insert.
    Statement count(db_, "SELECT count(*) FROM prefs WHERE typeof(key) = 'text'");
    rc = count.rc();
    if (rc == SQLITE_OK) rc = sqlite3_step(count.get());
    if (rc == SQLITE_ROW) {
      rc = SQLITE_OK;
      const sqlite3_int64 rows = sqlite3_column_int64(count.get(), 0);
      if (rows != static_cast<sqlite3_int64>(entries.size())) {
        ignored = "it holds " + std::to_string(rows) + " entries after " +
                  std::to_string(entries.size()) + " were written";
      }
    }
  }
  if (rc == SQLITE_OK && ignored.empty()) rc = WriteStamp(markMade, ignored);
  if (rc == SQLITE_OK && ignored.empty()) rc = Exec("COMMIT");
  if (rc == SQLITE_OK && ignored.empty()) {
    hasStamp_ = true;
    // A store that had no mark gets it into its own file at once, as a new store does.
    if (markMade) Exec("PRAGMA wal_checkpoint(PASSIVE)");
    return true;
  }
  problem_ = Name() + " could not be written (" +
             (ignored.empty() ? ErrorText(rc) + ")" + Cause(rc)
                              : ignored +
                                    ": something in the store, such as a trigger, ignores or "
                                    "changes what is written; the save was undone)");
  Exec("ROLLBACK");
  // The next save opens the file afresh: after an I/O error SQLite wants a new connection,
  // and a file mended in between (space freed, permissions given back) is then seen as it is.
  Close();
  return false;
}

// Raises the store's save serial in the transaction of the save (making the mark first when
// the store has none). `ignored` is set when a write changed nothing.
int SqlitePrefsBackend::WriteStamp(bool& made, std::string& ignored) {
  const char* const kMark = "the write of the store's own mark (glosshop_store) changed nothing";
  if (!hasStamp_) {
    const int rc = Exec(detail::MakeStampSql(1).c_str());
    if (rc == SQLITE_OK && sqlite3_changes(db_) != 1) ignored = kMark;
    made = rc == SQLITE_OK;
    return rc;
  }
  int rc = Exec("UPDATE glosshop_store SET serial = serial + 1");
  if (rc == SQLITE_OK && sqlite3_changes(db_) == 0) {
    // A mark table without its row (emptied by another program): the row again.
    rc = Exec("INSERT INTO glosshop_store VALUES (lower(hex(randomblob(16))), 1)");
    if (rc == SQLITE_OK && sqlite3_changes(db_) != 1) ignored = kMark;
  }
  return rc;
}

}  // namespace platform
