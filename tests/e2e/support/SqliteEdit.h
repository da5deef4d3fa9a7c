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
          Find(changes_, "sqlite3_changes") && Find(errmsg_, "sqlite3_errmsg");
  }
  ~SqliteEdit() {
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
};

}  // namespace e2e
