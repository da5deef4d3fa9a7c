/*
 * Reads, writes and removes text entries in the page's localStorage through small JavaScript
 * functions. Strings cross the border as zero-terminated UTF-8, and each function catches what the
 * browser throws, so no exception reaches the C++ callers.
 */
#include "platform/web/browser/BrowserLocalStorage.h"

#include <emscripten.h>

#include <cstdlib>

namespace platform {

namespace {

// A copy of the value on the heap (the caller frees it), or null.
EM_JS(char*, gh_storage_get, (const char* key), {
  try {
    var value = window.localStorage.getItem(UTF8ToString(key));
    if (value == null) return 0;  // no such key
    // lengthBytesUTF8 leaves out the terminator, hence the 1: "é" is 2 bytes and needs 3.
    var size = lengthBytesUTF8(value) + 1;
    var copy = _malloc(size);
    stringToUTF8(value, copy, size);
    return copy;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, gh_storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, gh_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

}  // namespace

std::optional<std::string> BrowserLocalStorage::Get(const std::string& key) const {
  char* value = gh_storage_get(key.c_str());
  // Null means no entry or a refused read; a stored empty text still comes back as a value.
  if (value == nullptr) return std::nullopt;
  std::string copy(value);
  std::free(value);
  return copy;
}

bool BrowserLocalStorage::Set(const std::string& key, const std::string& value) {
  return gh_storage_set(key.c_str(), value.c_str()) != 0;
}

void BrowserLocalStorage::Remove(const std::string& key) { gh_storage_remove(key.c_str()); }

}  // namespace platform
