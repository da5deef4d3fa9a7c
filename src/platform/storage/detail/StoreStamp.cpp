#include "platform/storage/detail/StoreStamp.h"

#include <sqlite3.h>

#include <cstring>

#include "platform/storage/detail/CompanionFiles.h"

namespace platform::detail {

void CloseConnection::operator()(sqlite3* db) const { sqlite3_close(db); }

namespace {

// Steps `sql` once: SQLITE_ROW, SQLITE_DONE or the failure (with `error` set).
int StepOnce(sqlite3* db, const char* sql, sqlite3_stmt** out, std::string& error) {
  int rc = sqlite3_prepare_v2(db, sql, -1, out, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(*out);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  return rc;
}

}  // namespace

StampRead ReadStamp(sqlite3* db) {
  StampRead read;
  sqlite3_stmt* find = nullptr;
  int rc =
      StepOnce(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'glosshop_store'",
               &find, read.error);
  sqlite3_finalize(find);
  if (rc == SQLITE_DONE) return read;  // no mark table: Found::None
  if (rc == SQLITE_ROW) {
    sqlite3_stmt* select = nullptr;
    rc = StepOnce(db, "SELECT id, serial FROM glosshop_store LIMIT 1", &select, read.error);
    if (rc == SQLITE_ROW) {
      const unsigned char* id = sqlite3_column_text(select, 0);
      read.stamp.id = id != nullptr ? reinterpret_cast<const char*>(id) : "";
      read.stamp.serial = sqlite3_column_int64(select, 1);
      read.found = StampRead::Found::Stamp;
    }
    sqlite3_finalize(select);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return read;
  }
  read.found = StampRead::Found::Unreadable;
  read.rc = rc;
  return read;
}

Connection OpenMainFileAlone(const std::string& path, std::int64_t largest, std::string& why) {
  std::int64_t size = 0;
  unsigned char* bytes = ReadWholeFile(path, largest, size, why);
  if (bytes == nullptr) return {};
  // Read as a store with a rollback journal: in memory there is no -wal to look for.
  if (size >= 20) bytes[18] = bytes[19] = 1;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    why = db != nullptr ? sqlite3_errmsg(db) : "no memory";
    sqlite3_close(db);
    sqlite3_free(bytes);
    return {};
  }
  sqlite3_extended_result_codes(db, 1);
  // SQLite owns the bytes from here, whatever it answers.
  if (sqlite3_deserialize(db, "main", bytes, size, size,
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
      SQLITE_OK) {
    why = sqlite3_errmsg(db);
    sqlite3_close(db);
    return {};
  }
  return Connection(db);
}

namespace {

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// "ok", or what quick_check (or the failure to run it) says.
std::string QuickCheck(sqlite3* db, int& rc) {
  sqlite3_stmt* check = nullptr;
  std::string error;
  rc = StepOnce(db, "PRAGMA quick_check", &check, error);
  std::string verdict = error;
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(check, 0);
    verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "no verdict";
    rc = SQLITE_OK;
  }
  sqlite3_finalize(check);
  return verdict;
}

bool SameColumn(sqlite3_stmt* a, sqlite3_stmt* b, int column) {
  const int type = sqlite3_column_type(a, column);
  if (type != sqlite3_column_type(b, column)) return false;
  switch (type) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(a, column) == sqlite3_column_int64(b, column);
    case SQLITE_FLOAT: {
      const double x = sqlite3_column_double(a, column);
      const double y = sqlite3_column_double(b, column);
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case SQLITE_NULL:
      return true;
    default: {
      const void* x = sqlite3_column_blob(a, column);
      const int n = sqlite3_column_bytes(a, column);
      const void* y = sqlite3_column_blob(b, column);
      return n == sqlite3_column_bytes(b, column) &&
             (n == 0 || std::memcmp(x, y, static_cast<std::size_t>(n)) == 0);
    }
  }
}

enum class Entries { Same, Differ, ViewUnreadable, CannotTell };

// Whether the prefs rows of the two connections are the same, value for value.
Entries CompareEntries(sqlite3* alone, sqlite3* view, std::string& error) {
  const char* const sql = "SELECT key, value FROM prefs ORDER BY key, value";
  sqlite3_stmt* a = nullptr;
  sqlite3_stmt* b = nullptr;
  Entries verdict = Entries::Same;
  if (sqlite3_prepare_v2(alone, sql, -1, &a, nullptr) != SQLITE_OK) {
    verdict = Entries::CannotTell;
  } else if (sqlite3_prepare_v2(view, sql, -1, &b, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(view);
    verdict = Entries::ViewUnreadable;
  }
  while (verdict == Entries::Same) {
    const int ra = sqlite3_step(a);
    const int rb = sqlite3_step(b);
    if (ra != SQLITE_ROW && ra != SQLITE_DONE) {
      verdict = Entries::CannotTell;
    } else if (rb != SQLITE_ROW && rb != SQLITE_DONE) {
      error = sqlite3_errmsg(view);
      verdict = IsDamage(rb) ? Entries::ViewUnreadable : Entries::CannotTell;
    } else if (ra != rb || (ra == SQLITE_ROW && (!SameColumn(a, b, 0) || !SameColumn(a, b, 1)))) {
      verdict = Entries::Differ;
    } else if (ra == SQLITE_DONE) {
      break;
    }
  }
  sqlite3_finalize(a);
  sqlite3_finalize(b);
  return verdict;
}

}  // namespace

std::string WhyWalIsNotNewest(sqlite3* alone, const StoreStamp& fileStamp, sqlite3* view) {
  // A view that is damaged where the file alone is not: the -wal did it.
  int viewRc = SQLITE_OK;
  const std::string viewVerdict = QuickCheck(view, viewRc);
  if (viewVerdict != "ok" && (viewRc == SQLITE_OK || IsDamage(viewRc))) {
    int aloneRc = SQLITE_OK;
    if (QuickCheck(alone, aloneRc) == "ok")
      return "the store does not read with them: " + viewVerdict;
    return "";
  }
  const StampRead seen = ReadStamp(view);
  switch (seen.found) {
    case StampRead::Found::Stamp:
      break;
    case StampRead::Found::None:
      return "they carry no mark of this store";
    case StampRead::Found::Unreadable:
      // A lock or an I/O error says nothing about the -wal; the open reports it as usual.
      if (IsDamage(seen.rc) || (seen.rc & 0xff) == SQLITE_ERROR) {
        return "the store does not read with them: " + seen.error;
      }
      return "";
  }
  if (seen.stamp.id != fileStamp.id) return "they belong to another store";
  if (seen.stamp.serial < fileStamp.serial) {
    return "they are older than the store's own file: save " + std::to_string(seen.stamp.serial) +
           ", where the file holds save " + std::to_string(fileStamp.serial);
  }
  if (seen.stamp.serial > fileStamp.serial) return "";
  // Every save of the game raises the serial: the same serial with other entries is writes that
  // no save made (another store's pages, another program, or an older version of the game).
  std::string error;
  switch (CompareEntries(alone, view, error)) {
    case Entries::Differ:
      return "they change the entries without a save of this store";
    case Entries::ViewUnreadable:
      return "the store does not read with them: " + error;
    default:
      return "";
  }
}

std::string MakeStampSql(std::int64_t serial) {
  return "CREATE TABLE glosshop_store (id TEXT NOT NULL, serial INTEGER NOT NULL); "
         "INSERT INTO glosshop_store VALUES (lower(hex(randomblob(16))), " +
         std::to_string(serial) + ");";
}

}  // namespace platform::detail
