// The SQLite preferences store opened on any file, with any -wal and -journal beside it: looking
// into it and opening it for the game never fail to return, a look changes no file, nothing that
// was there is lost (what the store keeps aside is kept byte for byte), the store is never older
// than its own file says it is, and a store the game could read and then save gives back what
// it read.
//
// An input is the store's bytes, optionally followed by the separator and the -wal's bytes, and
// by the separator and the -journal's bytes (an input without the separator is a store alone).

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "FuzzCheck.h"
#include "engine/prefs/Prefs.h"
#include "platform/storage/SqlitePrefsBackend.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSeparator = "\n--glosshop-companion--\n";

// One folder for the whole run, in memory where the machine has it: every save syncs.
const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "glosshop-fuzz-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return fs::path(pattern);
  }();
  return folder;
}

// A file's bytes; only its size for one beyond 16 MiB (SQLite may extend a store to the size its
// journal or -wal names, as a sparse file of gigabytes).
std::string ReadAll(const fs::path& path) {
  std::error_code ec;
  if (const auto size = fs::file_size(path, ec); !ec && size > (16u << 20)) {
    return "<" + std::to_string(size) + " bytes>";
  }
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ReadAll(entry.path());
  }
  return files;
}

bool SameValue(const engine::PrefsValue& a, const engine::PrefsValue& b) {
  if (const double* x = std::get_if<double>(&a)) {
    const double* y = std::get_if<double>(&b);
    return y != nullptr && (*x == *y || (std::isnan(*x) && std::isnan(*y)));
  }
  if (const float* x = std::get_if<float>(&a)) {
    const float* y = std::get_if<float>(&b);
    return y != nullptr && (*x == *y || (std::isnan(*x) && std::isnan(*y)));
  }
  return a == b;
}

bool SameEntries(const engine::PrefsEntries& a, const engine::PrefsEntries& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first || !SameValue(i->second, j->second)) return false;
  }
  return true;
}

struct Mark {
  std::string id;
  std::int64_t serial = 0;
};

// The store's mark as `db` shows it, when it shows one.
std::optional<Mark> ReadMark(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  std::optional<Mark> mark;
  if (sqlite3_prepare_v2(db, "SELECT id, serial FROM glosshop_store LIMIT 1", -1, &s, nullptr) ==
          SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW) {
    const unsigned char* id = sqlite3_column_text(s, 0);
    mark = Mark{id != nullptr ? reinterpret_cast<const char*>(id) : "", sqlite3_column_int64(s, 1)};
  }
  sqlite3_finalize(s);
  return mark;
}

bool Healthy(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
  sqlite3_finalize(s);
  return ok;
}

// The mark of a store file read on its own (as a store without a -wal), when the file is a
// healthy store that has one.
std::optional<Mark> MarkOfFileAlone(std::string bytes) {
  if (bytes.size() < 100) return std::nullopt;
  bytes[18] = bytes[19] = 1;
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  std::memcpy(copy, bytes.data(), bytes.size());
  std::optional<Mark> mark;
  const auto size = static_cast<sqlite3_int64>(bytes.size());
  if (sqlite3_deserialize(db, "main", copy, size, size,
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) ==
          SQLITE_OK &&
      Healthy(db)) {
    mark = ReadMark(db);
  }
  sqlite3_close(db);
  return mark;
}

// The files the store kept aside under `prefix` hold `bytes`, when there is one.
bool KeptAsIs(const std::map<std::string, std::string>& files, const std::string& prefix,
              const std::string& bytes) {
  for (const auto& [name, content] : files) {
    if (name.rfind(prefix, 0) == 0 && content != bytes) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& folder = Folder();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  const std::string path = (folder / "prefs.sqlite").string();

  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  for (std::size_t at; parts.size() < 2 && (at = input.find(kSeparator)) != std::string::npos;) {
    parts.emplace_back(input.substr(0, at));
    input.remove_prefix(at + kSeparator.size());
  }
  parts.emplace_back(input);
  const std::string& main = parts[0];
  WriteAll(path, main);
  if (parts.size() > 1) WriteAll(path + "-wal", parts[1]);
  if (parts.size() > 2) WriteAll(path + "-journal", parts[2]);
  const std::map<std::string, std::string> before = Files(folder);
  const platform::SqlitePrefsBackend::Options quick{.readOnly = false, .busyTimeoutMs = 0};

  {
    // A look (--dump-prefs) changes nothing, whatever the files hold.
    platform::SqlitePrefsBackend look(path, {.readOnly = true, .busyTimeoutMs = 0});
    (void)look.Load();
    FUZZ_CHECK(!look.Save({}));
  }
  FUZZ_CHECK(Files(folder) == before);

  // The store's file alone, as the game last left it; a journal beside a store in rollback mode
  // is SQLite's to apply, and may change it.
  const bool rollbackMode = main.size() >= 20 &&
                            main.compare(0, 16, "SQLite format 3\0", 16) == 0 && main[18] == 1 &&
                            main[19] == 1;
  const std::optional<Mark> fileMark = rollbackMode ? std::nullopt : MarkOfFileAlone(main);

  engine::PrefsEntries read;
  bool readTheStore = false;
  bool saved = false;
  bool movedAside = false;
  {
    platform::SqlitePrefsBackend store(path, quick);
    read = store.Load();
    readTheStore = store.knowsTheStore();
    movedAside = !store.movedAsidePath().empty();
    saved = store.Save(read);
    // A save never writes over what it did not read.
    FUZZ_CHECK(!saved || readTheStore || read.empty());
  }
  const std::map<std::string, std::string> after = Files(folder);
  // What was kept aside is what was there.
  if (parts.size() > 1) FUZZ_CHECK(KeptAsIs(after, "prefs.sqlite-wal.kept-", parts[1]));
  if (parts.size() > 2) {
    FUZZ_CHECK(KeptAsIs(after, "prefs.sqlite-journal.kept-", parts[2]));
    // The store keeps its saves in a -wal: a journal beside it is never rolled back into it.
    if (!rollbackMode && !parts[2].empty()) {
      bool survived = false;
      for (const auto& [name, content] : after) survived = survived || content == parts[2];
      FUZZ_CHECK(survived);
    }
  }
  // A healthy file with the store's mark is never rolled back by what lay beside it.
  if (fileMark && readTheStore && !movedAside) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::optional<Mark> now = ReadMark(db);
    sqlite3_close(db);
    FUZZ_CHECK(now.has_value());
    FUZZ_CHECK(now->id == fileMark->id);
    FUZZ_CHECK(now->serial >= fileMark->serial);
  }
  if (!saved) return 0;
  platform::SqlitePrefsBackend again(path, quick);
  FUZZ_CHECK(SameEntries(again.Load(), read));
  return 0;
}
