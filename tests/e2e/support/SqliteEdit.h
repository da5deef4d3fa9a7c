#pragma once

// Edits a preferences store that glosshop made, through SQLite's C API, the way a damaged
// device would leave it. The test programs are not linked with SQLite, so the library the
// game itself loads (libsqlite3.so.0) is opened at run time.

#include <dlfcn.h>
#include <sqlite3.h>

#include <cstring>
#include <string>

namespace e2e {

class SqliteEdit {
 public:
  SqliteEdit() : library_(dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL)) {
    if (library_ == nullptr) {
      error_ = std::string("libsqlite3.so.0 cannot be loaded: ") + dlerror();
      return;
    }
    ok_ = Find(open_, "sqlite3_open_v2") && Find(close_, "sqlite3_close") &&
          Find(prepare_, "sqlite3_prepare_v2") && Find(bindText_, "sqlite3_bind_text") &&
          Find(step_, "sqlite3_step") && Find(finalize_, "sqlite3_finalize") &&
          Find(changes_, "sqlite3_changes") && Find(errmsg_, "sqlite3_errmsg") &&
          Find(exec_, "sqlite3_exec");
  }
  ~SqliteEdit() {
    Release();
    if (library_ != nullptr) dlclose(library_);
  }
  SqliteEdit(const SqliteEdit&) = delete;
  SqliteEdit& operator=(const SqliteEdit&) = delete;

  // Replaces the stored value of `key` with the text `value`; false (see error()) when the
  // store cannot be opened or holds no such key.
  bool ReplaceText(const std::string& storePath, const std::string& key, const std::string& value) {
    if (!ok_) return false;
    sqlite3* db = nullptr;
    if (open_(storePath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      error_ = "cannot open " + storePath + (db ? std::string(": ") + errmsg_(db) : "");
      close_(db);
      return false;
    }
    sqlite3_stmt* update = nullptr;
    bool done = prepare_(db, "UPDATE prefs SET value = ?1 WHERE key = ?2", -1, &update, nullptr) ==
                SQLITE_OK;
    if (done) {
      bindText_(update, 1, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
      bindText_(update, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      done = step_(update) == SQLITE_DONE && changes_(db) == 1;
    }
    if (!done) error_ = "no value of " + key + " was replaced: " + errmsg_(db);
    finalize_(update);
    close_(db);
    return done;
  }

  // Runs the statements `sql` on the store; false (see error()) when one fails.
  bool Exec(const std::string& storePath, const std::string& sql) {
    if (!ok_) return false;
    sqlite3* db = nullptr;
    bool done = open_(storePath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                exec_(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!done) error_ = "cannot run " + sql + " on " + storePath + ": " + errmsg_(db);
    close_(db);
    return done;
  }

  // Holds the whole store locked until Release() (or the end of this object), the way another
  // program can: exclusive locking mode with a write transaction open, so that no other
  // connection can even read it. False (see error()) when it cannot.
  bool Hold(const std::string& storePath) {
    if (!ok_ || held_ != nullptr) return false;
    const bool done =
        open_(storePath.c_str(), &held_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        exec_(held_,
              "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
              "UPDATE prefs SET value = value WHERE key = 'none';",
              nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!done) {
      error_ = "cannot hold " + storePath + ": " + errmsg_(held_);
      Release();
    }
    return done;
  }

  void Release() {
    if (held_ == nullptr) return;
    exec_(held_, "COMMIT", nullptr, nullptr, nullptr);
    close_(held_);
    held_ = nullptr;
  }

  const std::string& error() const { return error_; }

 private:
  template <typename F>
  bool Find(F& function, const char* name) {
    void* symbol = dlsym(library_, name);
    if (symbol == nullptr) {
      error_ = std::string("libsqlite3 has no ") + name;
      return false;
    }
    static_assert(sizeof(F) == sizeof(symbol));
    std::memcpy(&function, &symbol, sizeof function);
    return true;
  }

  void* library_;
  bool ok_ = false;
  std::string error_;
  decltype(&sqlite3_open_v2) open_ = nullptr;
  decltype(&sqlite3_close) close_ = nullptr;
  decltype(&sqlite3_prepare_v2) prepare_ = nullptr;
  decltype(&sqlite3_bind_text) bindText_ = nullptr;
  decltype(&sqlite3_step) step_ = nullptr;
  decltype(&sqlite3_finalize) finalize_ = nullptr;
  decltype(&sqlite3_changes) changes_ = nullptr;
  decltype(&sqlite3_errmsg) errmsg_ = nullptr;
  decltype(&sqlite3_exec) exec_ = nullptr;
  sqlite3* held_ = nullptr;
};

}  // namespace e2e
