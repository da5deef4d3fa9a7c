#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"

struct sqlite3;

namespace platform {

// Keeps the preferences in an SQLite file (prefs.sqlite in the data folder), in WAL mode with
// full synchronisation: once Save() returns true the entries survive a crash or a kill.
// Every Save() is one transaction that replaces the stored entries, and checks that each write
// changed its row (a trigger that ignores writes makes the save fail, not vanish).
//
// What a file that is not fine comes to:
// - Damaged: SQLite opened it and found it is no database or a corrupt one (SQLITE_NOTADB,
//   SQLITE_CORRUPT, a failed quick_check). It is moved aside as "<file>.corrupt-<UTC time>"
//   (with its -wal and -shm files) and a fresh store is started, so the game still starts and
//   nothing unreadable is destroyed.
// - Unavailable: any other failure (no file descriptor left, a full disk, an I/O error, another
//   program's lock, a folder where the file should be, a table laid out otherwise, a path longer
//   than SQLite opens). The file is left where it is, Load() gives nothing, Problem() says why
//   (naming a -wal, -shm or -journal file that is the cause), and every Save() tries to open it
//   again.
// - Read-only (a file this process may not write): the entries are read without creating or
//   changing any file (no -wal or -shm is made, so none is left that a later run could not
//   write); every Save() fails (and tries again) until it can write.
//
// Files beside the store that would roll it back are kept, never applied (notices() says so):
// - A "-journal": the store keeps its saves in a -wal and never writes a rollback journal, so a
//   journal beside a store whose header says WAL (or beside no store, or an empty one) is kept
//   aside as "<file>-journal.kept-<UTC time>" before SQLite could roll it back into the store.
//   Beside a store still in rollback mode (a new one whose switch to WAL was cut short) it may
//   be SQLite's own, and SQLite deals with it.
// - A "-wal" that does not hold this store's newest state. The store has a mark of its own (the
//   table glosshop_store: an id drawn when it is made, and a serial that every save raises in
//   the same transaction; a new store is checkpointed at once, so that its file holds the id).
//   When the last run left a -wal, the main file is first read alone, in memory; a -wal that
//   shows another id, a lower serial, no mark, or a store that no longer reads, came from
//   elsewhere: it is kept aside as "<file>-wal.kept-<UTC time>" (its -shm index removed) and the
//   store goes on from its own file. A -wal left by a killed game (the same id, a serial at least
//   the file's) is replayed as SQLite always does. A store made before the mark (no table) is
//   read as it is and gets the mark at its next save.
// - A "-shm" index that this process cannot write (left by another user, or by an older game that
//   read a read-only store) is removed, when no program has it open, and SQLite builds it again.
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
    // moved-aside or kept copy, nothing written to an existing -shm), so that a store can be
    // read while a game holds it open. A -journal is never applied, and a -wal that is not the
    // store's newest state is not shown (both are said in the log). Save() always fails.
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
  // What the store did with files it found beside it and did not write (kept aside instead of
  // applied), one sentence each for the player, in the order they happened.
  const std::vector<std::string>& notices() const { return notices_; }

 private:
  enum class Opened { Ready, Damaged, Unavailable };

  bool Connect();
  Opened Open();
  Opened OpenForWriting();
  Opened ConnectForWriting();
  Opened OpenForReading();
  Opened CheckAndFindTable();
  Opened Fail(int rc, const std::string& what);
  Opened KeepJournalAside();
  Opened KeepWalAside(const std::string& why);
  void RemoveUnwritableCompanions();
  std::string WalIsNotNewest();
  void Notice(const std::string& sentence);
  void Warn(const std::string& sentence);
  std::string Cause(int rc) const;
  bool WriteAll(const engine::PrefsEntries& entries);
  int WriteStamp(bool& made, std::string& ignored);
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
  std::string duplicateKey_;  // a key the store holds twice: nothing is written then
  std::vector<std::string> notices_;
  std::set<std::string> told_;  // what the log heard from this backend's looks
  bool hasTable_ = false;       // the store has its prefs table (a read-only one may not)
  bool hasStamp_ = false;       // the store has its glosshop_store mark
  bool knowsTheStore_ = false;  // see knowsTheStore()
  bool refused_ = false;        // the store held rows this run never read: no save, ever
  sqlite3* db_ = nullptr;
};

}  // namespace platform
