#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;

// The store's own mark, in a table of its own beside the preferences: an id drawn once when the
// store is made, and a serial that every save raises by one in the same transaction. Every
// commit in the -wal file therefore carries that page, so the mark tells whether what the -wal
// holds is this store's newest state. Only the SQLite store uses it.
namespace platform::detail {

inline constexpr const char* kStampTable = "glosshop_store";

struct StoreStamp {
  std::string id;
  std::int64_t serial = 0;
};

struct StampRead {
  enum class Found { Stamp, None, Unreadable };
  Found found = Found::None;
  StoreStamp stamp;
  int rc = 0;  // SQLite's result when Unreadable
  std::string error;
};

// The mark as the connection `db` sees the store (with its -wal, if it has one): None when the
// store has no mark table or the table no row (a store made before marks, or by another program).
StampRead ReadStamp(sqlite3* db);

// A connection that closes itself.
struct CloseConnection {
  void operator()(sqlite3* db) const;
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

// A connection to the store's main file alone, as the last checkpoint left it: its bytes read
// into memory (bytes 18 and 19 of the header set to 1, so that SQLite reads no -wal for it),
// nothing written anywhere. Read-only. Null when the file cannot be read or is too large to
// read whole (beyond `largest` bytes); `why` says so.
Connection OpenMainFileAlone(const std::string& path, std::int64_t largest, std::string& why);

// Why `view`, the store with its -wal laid over it, is not the newest state of the store whose
// main file alone `alone` shows with the mark `fileStamp`; empty when it is, or when nothing can
// be told (a failure that is no sign of the -wal, such as a lock). Not the newest: the view shows
// another id or no mark, a lower serial, the same serial with other entries (writes that no save
// of the game made), or a store that no longer reads where the file alone does.
std::string WhyWalIsNotNewest(sqlite3* alone, const StoreStamp& fileStamp, sqlite3* view);

// The SQL that makes the mark table with a fresh id and `serial`.
std::string MakeStampSql(std::int64_t serial);

}  // namespace platform::detail
