#pragma once

#include <string>

#include "engine/prefs/Prefs.h"

struct sqlite3;

namespace platform {

// Keeps the preferences in an SQLite file (prefs.sqlite in the data folder), in WAL mode with
// full synchronisation: once Save() returns true the entries survive a crash or a kill.
// Every Save() is one transaction that replaces the stored entries.
//
// A file that cannot be opened or is not a healthy database is moved aside as
// "<file>.corrupt-<UTC time>" (with its -wal and -shm files) and a fresh store is started, so
// the game still starts and nothing unreadable is destroyed.
class SqlitePrefsBackend final : public engine::PrefsBackend {
 public:
  explicit SqlitePrefsBackend(std::string path);
  ~SqlitePrefsBackend() override;
  SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
  SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

  engine::PrefsEntries Load() override;
  bool Save(const engine::PrefsEntries& entries) override;
  std::string Describe() const override { return path_; }

  bool isOpen() const { return db_ != nullptr; }
  // Where a damaged file was moved, or empty when none was.
  const std::string& movedAsidePath() const { return movedAside_; }

 private:
  bool Open();
  void Close();
  bool Exec(const char* sql);
  void MoveAside(const std::string& reason);

  std::string path_;
  std::string movedAside_;
  sqlite3* db_ = nullptr;
};

}  // namespace platform
