/*
 * Looks at a SQLite store and the files beside it without opening a database connection, and sets
 * files aside under names not yet taken. Contents are read through WithSqliteFile, which opens,
 * closes and reports failures for the two readers; the header check builds on the shorter one. The
 * index check asks the system about a lock instead. LookingFileSystem registers a copy of the
 * default file layer and fills `systemFileSystem`, which the replaced access callback needs on
 * each call it passes on.
 */
#include "platform/storage/detail/CompanionFiles.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace platform::detail {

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

// Where SQLite's unix files keep the lock byte that every connection holds a read lock on
// while it has the index open (os_unix.c: UNIX_SHM_DMS, after the 8 locks from byte 120).
constexpr off_t kDeadManSwitchByte = 128;

sqlite3_vfs* systemFileSystem = nullptr;

bool EndsWith(const char* text, const char* tail) {
  const std::size_t n = std::strlen(text);
  const std::size_t m = std::strlen(tail);
  return n >= m && std::strcmp(text + n - m, tail) == 0;
}

int AccessWithoutJournals(sqlite3_vfs*, const char* name, int flags, int* result) {
  // Answers "not there" with success, so SQLite carries on as if no journal existed. The null test
  // comes first because EndsWith measures the name.
  if (name != nullptr && EndsWith(name, "-journal")) {
    *result = 0;
    return SQLITE_OK;
  }
  // Passes the system's own object rather than the registered copy, since the method belongs to
  // it.
  return systemFileSystem->xAccess(systemFileSystem, name, flags, result);
}

}  // namespace

std::int64_t RegularFileSize(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link to a regular file gives its target's size, while Exists looks at
  // the link itself.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool Writable(const std::string& path, std::string& why) {
  // AT_EACCESS tests the effective user, the one an open for writing is judged by, not the real
  // one.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return true;
  why = std::strerror(errno);
  return false;
}

namespace {

// Opens `path` for reading through SQLite's own file layer and hands the open file to `use`,
// which gives SQLite's result; false (with `why`) when the file cannot be opened or read.
template <typename Use>
bool WithSqliteFile(const std::string& path, std::string& why, Use&& use) {
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  // sqlite3_file is only the head of the layer's own larger structure, so the size must come from
  // szOsFile.
  auto* file = vfs != nullptr ? static_cast<sqlite3_file*>(sqlite3_malloc(vfs->szOsFile)) : nullptr;
  if (file == nullptr) {
    why = vfs == nullptr ? "SQLite has no file layer" : "no memory";
    return false;
  }
  // Leaves pMethods null until xOpen sets it, which the close below relies on.
  std::memset(file, 0, static_cast<std::size_t>(vfs->szOsFile));
  int flags = 0;
  int rc = vfs->xOpen(vfs, path.c_str(), file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags);
  if (rc == SQLITE_OK) rc = use(file);
  // A failed xOpen may still have set pMethods, and then the file must be closed too.
  if (file->pMethods != nullptr) file->pMethods->xClose(file);
  sqlite3_free(file);
  // Keeps a more exact reason that `use` has already given, such as "it is empty".
  if (rc != SQLITE_OK && why.empty()) why = sqlite3_errstr(rc);
  return rc == SQLITE_OK;
}

}  // namespace

bool ReadFileStart(const std::string& path, std::int64_t largest, std::string& bytes,
                   std::string& why) {
  bytes.clear();
  return WithSqliteFile(path, why, [&](sqlite3_file* file) {
    sqlite3_int64 size = 0;
    int rc = file->pMethods->xFileSize(file, &size);
    // With `largest` 20, a 4096-byte file gives 20 bytes and a 7-byte file gives 7; an empty file
    // succeeds with no bytes.
    size = std::min<sqlite3_int64>(size, largest);
    if (rc == SQLITE_OK && size > 0) {
      bytes.resize(static_cast<std::size_t>(size));
      rc = file->pMethods->xRead(file, bytes.data(), static_cast<int>(size), 0);
    }
    if (rc != SQLITE_OK) bytes.clear();
    return rc;
  });
}

unsigned char* ReadWholeFile(const std::string& path, std::int64_t largest, std::int64_t& size,
                             std::string& why) {
  unsigned char* bytes = nullptr;
  size = 0;
  const bool read = WithSqliteFile(path, why, [&](sqlite3_file* file) {
    sqlite3_int64 length = 0;
    int rc = file->pMethods->xFileSize(file, &length);
    if (rc != SQLITE_OK) return rc;
    if (length <= 0 || length > largest) {
      why = length <= 0 ? "it is empty" : "it is too large to read whole";
      // The code only makes the read fail; `why` already holds the reason, also for an empty file.
      return SQLITE_TOOBIG;
    }
    bytes = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(length)));
    if (bytes == nullptr) return SQLITE_NOMEM;
    rc = file->pMethods->xRead(file, bytes, static_cast<int>(length), 0);
    size = length;
    return rc;
  });
  if (read) return bytes;
  // Frees the buffer when the read itself failed; when nothing was allocated it is null, which
  // sqlite3_free accepts.
  sqlite3_free(bytes);
  size = 0;
  return nullptr;
}

bool HeaderSaysRollbackJournal(const std::string& path) {
  std::string header;
  std::string why;
  // Twenty bytes are just enough to reach bytes 18 and 19; a WAL store has 2 in both.
  if (!ReadFileStart(path, 20, header, why) || header.size() < 20) return false;
  static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
  return header.compare(0, 16, kMagic, 16) == 0 && header[18] == 1 && header[19] == 1;
}

bool IndexInUse(const std::string& shmPath) {
  const int fd = ::open(shmPath.c_str(), O_RDONLY | O_CLOEXEC);
  // No index file means no user; any other failure, such as a refused permission, counts as in
  // use.
  if (fd < 0) return errno != ENOENT;
  struct flock probe {};
  // Asks about a write lock because read locks conflict with it; a read lock would fit beside them
  // and show nothing.
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = kDeadManSwitchByte;
  probe.l_len = 1;
  const bool asked = ::fcntl(fd, F_GETLK, &probe) == 0;
  ::close(fd);
  // The system changes the type to F_UNLCK when nothing stands in the way, and otherwise describes
  // the conflicting lock.
  return !asked || probe.l_type != F_UNLCK;
}

std::string NameToKeep(const std::string& path, const char* what) {
  const std::string stamped = path + "." + what + "-" + UtcStamp();
  std::string name = stamped;
  for (int n = 2; Exists(name); ++n) name = stamped + "-" + std::to_string(n);
  return name;
}

std::string Rename(const std::string& from, const std::string& to) {
  // rename replaces an existing `to` silently, which is why a name from NameToKeep is wanted for
  // files to keep.
  if (::rename(from.c_str(), to.c_str()) == 0) return {};
  return std::strerror(errno);
}

std::string FullPath(const std::string& path) {
  std::error_code ec;
  fs::path full = fs::absolute(path, ec);
  if (ec) return path;
  // Resolves the part of the path that exists and appends the rest, so a store not yet made gets a
  // full path too.
  const fs::path resolved = fs::weakly_canonical(full, ec);
  return (ec ? full : resolved).string();
}

const char* LookingFileSystem() {
  // Runs once, and a null from a failure is kept as well. The copy is static because SQLite holds
  // on to its address after registration.
  static const char* const name = [] {
    static sqlite3_vfs looking{};
    systemFileSystem = sqlite3_vfs_find(nullptr);
    if (systemFileSystem == nullptr) return static_cast<const char*>(nullptr);
    looking = *systemFileSystem;  // the same files, locks and app data
    looking.pNext = nullptr;
    looking.zName = "glosshop-look";
    looking.xAccess = AccessWithoutJournals;
    // The 0 keeps it from becoming the default, so connections that do not name it still see
    // journals.
    if (sqlite3_vfs_register(&looking, 0) != SQLITE_OK) return static_cast<const char*>(nullptr);
    return looking.zName;
  }();
  return name;
}

}  // namespace platform::detail
