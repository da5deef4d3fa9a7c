// The SQLite preferences store opened on any file: looking into it and opening it for the game
// never fail to return, and a store the game could read and then save gives back what it read.

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "FuzzCheck.h"
#include "engine/prefs/Prefs.h"
#include "platform/storage/SqlitePrefsBackend.h"

namespace {

namespace fs = std::filesystem;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& folder = Folder();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  const std::string path = (folder / "prefs.sqlite").string();
  {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const platform::SqlitePrefsBackend::Options quick{.readOnly = false, .busyTimeoutMs = 0};

  {
    // A look (--dump-prefs) changes nothing, whatever the file holds.
    platform::SqlitePrefsBackend look(path, {.readOnly = true, .busyTimeoutMs = 0});
    (void)look.Load();
    FUZZ_CHECK(!look.Save({}));
    FUZZ_CHECK(fs::file_size(path) == size);
  }

  platform::SqlitePrefsBackend store(path, quick);
  const engine::PrefsEntries read = store.Load();
  const bool readTheStore = store.knowsTheStore();
  if (!store.Save(read)) return 0;
  // A save never writes over what it did not read.
  FUZZ_CHECK(readTheStore || read.empty());
  platform::SqlitePrefsBackend again(path, quick);
  FUZZ_CHECK(SameEntries(again.Load(), read));
  return 0;
}
