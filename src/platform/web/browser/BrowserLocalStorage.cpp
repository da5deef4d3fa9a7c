#include "platform/web/browser/BrowserLocalStorage.h"

#include <emscripten.h>

#include <cstddef>
#include <cstdlib>

namespace platform {

namespace {

// Each call leaves what went wrong in Module.ghStorageError: "" when it worked, "full" when
// the quota had no room, else the exception's name and message. Browsers name a full quota
// differently (Firefox: NS_ERROR_DOM_QUOTA_REACHED, old Safari: code 22 with another name).

// A copy of the value on the heap as UTF-8, its length in bytes at `size` (a value may hold
// NULs), or null. The caller frees it.
EM_JS(char*, gh_storage_get, (const char* key, int* size), {
  Module["ghStorageError"] = "";
  try {
    var value = window.localStorage.getItem(UTF8ToString(key));
    if (value == null) return 0;  // no such key
    var length = lengthBytesUTF8(value);
    var copy = _malloc(length + 1);
    stringToUTF8(value, copy, length + 1);
    HEAP32[size >> 2] = length;
    return copy;
  } catch (e) {
    Module["ghStorageError"] = String(e && e.name) + ": " + String(e && e.message);
    return 0;
  }
});

// `size` bytes of UTF-8 at `value`, NULs and all.
EM_JS(int, gh_storage_set, (const char* key, const char* value, int size), {
  Module["ghStorageError"] = "";
  try {
    var text = new TextDecoder().decode(HEAPU8.subarray(value, value + size));
    window.localStorage.setItem(UTF8ToString(key), text);
    return 1;
  } catch (e) {
    var full = e && (e.name == "QuotaExceededError" || e.name == "NS_ERROR_DOM_QUOTA_REACHED" ||
                     e.code == 22 || e.code == 1014);
    Module["ghStorageError"] = full ? "full" : String(e && e.name) + ": " + String(e && e.message);
    return 0;
  }
});

EM_JS(void, gh_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

// Module.ghStorageError on the heap (the caller frees it).
EM_JS(char*, gh_storage_error, (), {
  var text = Module["ghStorageError"] || "";
  var size = lengthBytesUTF8(text) + 1;
  var copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

std::string LastError() {
  char* text = gh_storage_error();
  std::string copy(text);
  std::free(text);
  return copy;
}

}  // namespace

std::optional<std::string> BrowserLocalStorage::Get(const std::string& key) const {
  int size = 0;
  char* value = gh_storage_get(key.c_str(), &size);
  if (value == nullptr) {
    const std::string error = LastError();
    problem_ =
        error.empty() ? "" : "the browser does not let this page read its storage (" + error + ")";
    return std::nullopt;
  }
  problem_.clear();
  std::string copy(value, static_cast<std::size_t>(size));
  std::free(value);
  return copy;
}

bool BrowserLocalStorage::Set(const std::string& key, const std::string& value) {
  if (gh_storage_set(key.c_str(), value.data(), static_cast<int>(value.size())) != 0) {
    problem_.clear();
    return true;
  }
  const std::string error = LastError();
  problem_ = error == "full"
                 ? kFull
                 : "the browser does not let this page write its storage (" + error + ")";
  return false;
}

void BrowserLocalStorage::Remove(const std::string& key) { gh_storage_remove(key.c_str()); }

}  // namespace platform
