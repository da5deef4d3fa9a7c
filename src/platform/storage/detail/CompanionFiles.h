#pragma once

#include <cstdint>
#include <string>

// The files SQLite keeps beside a store ("<store>-wal", "-shm", "-journal") as the store sees
// them before SQLite opens it; only the SQLite store uses these.
namespace platform::detail {

// The size of a regular file, or -1 when there is none (or it is something else).
std::int64_t RegularFileSize(const std::string& path);

// Whether `path` names anything at all (a dangling symbolic link too).
bool Exists(const std::string& path);

// Whether this process may write `path` (as the system decides: root may write anything on
// a writable disk). `why` gets the system's reason when not.
bool Writable(const std::string& path, std::string& why);

// Up to `largest` bytes from the start of `path`, read through SQLite's own file layer: a file
// closed outside it would drop the locks that this process's connections hold on it. False (with
// `why`) when it cannot be read.
bool ReadFileStart(const std::string& path, std::int64_t largest, std::string& bytes,
                   std::string& why);

// The whole of `path` in a buffer from sqlite3_malloc64 (the caller frees it, or hands it to
// SQLite), read through SQLite's own file layer; `size` gets its size. Null (with `why`) when
// it cannot be read, is empty, or is larger than `largest` bytes (below 2 GiB).
unsigned char* ReadWholeFile(const std::string& path, std::int64_t largest, std::int64_t& size,
                             std::string& why);

// Whether the file header of the store at `path` says SQLite keeps it with a rollback journal
// (a real SQLite header whose bytes 18 and 19 are 1). False for a WAL store, an empty or missing
// file and anything that is no SQLite file.
bool HeaderSaysRollbackJournal(const std::string& path);

// Whether any SQLite connection (of any process) uses the index file `shmPath`: each one holds
// a read lock on its "dead man switch" byte for as long as it is open. Asks the system without
// taking a lock, so it works on a file this process may only read. True when it cannot tell.
// Only while this process has no connection to the store: closing the file drops its locks.
bool IndexInUse(const std::string& shmPath);

// A name beside `path` for keeping it: "<path>.<what>-<UTC time>", with "-2", "-3"... added
// when a file of that name is already there, so that nothing kept earlier is overwritten.
std::string NameToKeep(const std::string& path, const char* what);

// Renames `from` to `to`; "" or the system's reason.
std::string Rename(const std::string& from, const std::string& to);

// The path as SQLite opens it: absolute, with every symbolic link resolved.
std::string FullPath(const std::string& path);

// The longest full path of a store that SQLite's unix files can open: 512 bytes for any name
// it makes, and the longest it makes is the store's path with "-journal" after it.
inline constexpr std::size_t kLongestStorePath = 512 - 8;

// The name of an SQLite file system for looking into a store without changing it: the system's
// own, except that it never sees a "-journal" beside a store, so that a look never tries to roll
// one back (it could not, and would fail with "attempt to write a readonly database").
const char* LookingFileSystem();

}  // namespace platform::detail
