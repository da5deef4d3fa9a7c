#pragma once

#include <string>

#include "engine/prefs/Prefs.h"

struct sqlite3;

namespace platform {

// Keeps the preferences in an SQLite file (prefs.sqlite in the data folder), in WAL mode with
// full synchronisation: once Save() returns true the entries survive a crash or a kill.
// Every Save() is one transaction that replaces the stored entries.
//
// What a file that is not fine comes to:
// - Damaged: SQLite opened it and found it is no database or a corrupt one (SQLITE_NOTADB,
//   SQLITE_CORRUPT, a failed quick_check). It is moved aside as "<file>.corrupt-<UTC time>"
//   (with its -wal and -shm files) and a fresh store is started, so the game still starts and
//   nothing unreadable is destroyed. Nothing else is ever moved.
// - Unavailable: any other failure (no file descriptor left, a full disk, an I/O error, another
//   program's lock, a folder where the file should be, a table laid out otherwise). The file is
//   left where it is, Load() gives nothing, Problem() says why, and every Save() tries to open it
//   again.
// - Read-only: the entries are read; every Save() fails (and tries again) until it can write.
//
// A fresh player never replaces saved progress: a backend whose Load() could not read the store
// writes to it only if, when a later Save() manages to open it, the store holds no row at all.
// If it holds anything, that Save() and every later one fail (Problem() says so), so what this
// run never read stays as it was. A store that could be read, even a fresh or emptied one, is
// written as usual.
//
// Every value is read as it is stored: integers that fit an int and reals that a float holds
// exactly as int and float; texts and blobs as texts of their full length (NULs included; a blob
// is written back as a text of the same bytes); other integers and reals, and NULLs, as the
// int64, double and null entries that the getters do not give but the next Save() writes back
// unchanged (each load lists them in the log). A row whose key is not a text is no entry: it is
// reported and left as it is by every Save(). A store holding one key twice (a table the game did
// not make) is read, reported and never written, since a save would keep only one of the two.
class SqlitePrefsBackend final : public engine::PrefsBackend {
 public:
  struct Options {
    // Only look: never create, change or move anything (no folder, no -wal or -shm file, no
    // moved-aside copy, nothing written to an existing -shm), so that a store can be read while
    // a game holds it open. Save() always fails.
    bool readOnly = false;
    // How long a statement waits for another connection's lock before it gives up, in ms.
    int busyTimeoutMs = 2000;
  };

  explicit SqlitePrefsBackend(std::string path);
  SqlitePrefsBackend(std::string path, Options options);
  ~SqlitePrefsBackend() override;
  SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
  SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

  engine::PrefsEntries Load() override;
  bool Save(const engine::PrefsEntries& entries) override;
  std::string Describe() const override { return path_; }
  std::string Problem() const override { return problem_; }

  bool isOpen() const { return db_ != nullptr; }
  // Whether the open connection cannot write (a read-only file or folder).
  bool isReadOnly() const;
  // Whether this backend has read what the store holds (by Load) or written all of it (by Save);
  // until then it never writes over a store that holds anything.
  bool knowsTheStore() const { return knowsTheStore_; }
  // Where a damaged file was moved, or empty when none was.
  const std::string& movedAsidePath() const { return movedAside_; }

 private:
  enum class Opened { Ready, Damaged, Unavailable };

  bool Connect();
  Opened Open();
  Opened OpenForWriting();
  Opened OpenForReading();
  Opened CheckAndFindTable();
  Opened Fail(int rc, const std::string& what);
  bool WriteAll(const engine::PrefsEntries& entries);
  bool StoreIsEmpty();
  void Close();
  int Exec(const char* sql);
  std::string ErrorText(int rc) const;
  std::string Name() const;
  bool MoveAside(const std::string& reason);

  std::string path_;
  Options options_;
  std::string movedAside_;
  std::string problem_;
  std::string duplicateKey_;    // a key the store holds twice: nothing is written then
  bool hasTable_ = false;       // the store has its prefs table (a read-only one may not)
  bool knowsTheStore_ = false;  // see knowsTheStore()
  bool refused_ = false;        // the store held rows this run never read: no save, ever
  sqlite3* db_ = nullptr;
};

}  // namespace platform
