/*
 * Keeps all preferences as one JSON object under a single storage key, each entry wrapped in a
 * small object that names its kind. Save builds the whole text and replaces the old one; Load
 * parses it and gives back the entries it can read. When something cannot be read, the full
 * original text is copied to another key through KeepAside, because the next Save would overwrite
 * it. The in-memory storage is implemented here too.
 */
#include "platform/web/WebStoragePrefsBackend.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/core/Log.h"

namespace platform {

using Json = nlohmann::ordered_json;

std::optional<std::string> MemoryKeyValueStorage::Get(const std::string& key) const {
  const auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

bool MemoryKeyValueStorage::Set(const std::string& key, const std::string& value) {
  if (refuseWrites) return false;
  values[key] = value;
  return true;
}

WebStoragePrefsBackend::WebStoragePrefsBackend(KeyValueStorage& storage, std::string key)
    : storage_(storage), key_(std::move(key)) {}

namespace {

// Texts that are not UTF-8 (a damaged save kept aside can hold any bytes) cannot be JSON
// strings; they are stored as their bytes in hex.
std::string ToHex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  // Unsigned, so that a byte above 127 shifts to an index from 8 to 15 and not to a negative one;
  // the byte 233 gives "e9".
  for (const unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

// Reverses ToHex: "e9" gives 14 * 16 + 9 = 233. An odd length or any character outside the
// lowercase digits ToHex writes yields nothing, so a damaged text is not half decoded.
std::optional<std::string> FromHex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  const auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]);
    const int low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

// Building the JSON value does not check the text; dump() does, and throws type_error on bytes
// that are not UTF-8.
bool IsUtf8(const std::string& text) {
  try {
    (void)Json(text).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

// One entry with its kind, as stored.
Json WriteEntry(const engine::PrefsValue& value) {
  // The kind is stored beside the value because JSON has only numbers: without it, an int 5 and an
  // int64 5 would read back alike. The int 5 is stored as {"int":5}.
  struct Writer {
    Json operator()(int v) const { return {{"int", v}}; }
    Json operator()(float v) const { return {{"float", v}}; }
    Json operator()(const std::string& v) const {
      return IsUtf8(v) ? Json{{"string", v}} : Json{{"bytes", ToHex(v)}};
    }
    Json operator()(std::int64_t v) const { return {{"int64", v}}; }
    Json operator()(double v) const { return {{"double", v}}; }
    Json operator()(std::nullptr_t) const { return {{"null", nullptr}}; }
  };
  return std::visit(Writer{}, value);
}

// One stored entry back to its value; false when it is of no known kind.
bool ReadEntry(const Json& stored, engine::PrefsValue& out) {
  // Exactly one member is required, which also makes begin() valid below.
  if (!stored.is_object() || stored.size() != 1) return false;
  const std::string& kind = stored.begin().key();
  const Json& value = stored.begin().value();
  if (kind == "int" && value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    // Checked before narrowing, so an "int" of 3000000000 is refused and not wrapped into another
    // number.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(n);
  } else if (kind == "float" && value.is_number()) {
    out = value.get<float>();
  } else if (kind == "string" && value.is_string()) {
    out = value.get<std::string>();
  } else if (kind == "bytes" && value.is_string()) {
    const std::optional<std::string> bytes = FromHex(value.get<std::string>());
    if (!bytes) return false;
    out = *bytes;
  } else if (kind == "int64" && value.is_number_integer()) {
    out = value.get<std::int64_t>();
  } else if (kind == "double" && value.is_number()) {
    out = value.get<double>();
  } else if (kind == "null" && value.is_null()) {
    out = nullptr;
  } else {
    return false;
  }
  return true;
}

}  // namespace

engine::PrefsEntries WebStoragePrefsBackend::Load() {
  engine::PrefsEntries entries;
  const std::optional<std::string> text = storage_.Get(key_);
  if (!text) return entries;
  // With exceptions off, text that is not JSON comes back as a discarded value, which is tested
  // before anything else.
  const Json stored = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (stored.is_discarded() || !stored.is_object()) {
    KeepAside(*text, stored.is_discarded() ? "it is not JSON" : "it is not a JSON object");
    return entries;
  }
  std::string unreadable;
  for (const auto& [key, value] : stored.items()) {
    engine::PrefsValue entry;
    if (ReadEntry(value, entry)) {
      entries.emplace(key, std::move(entry));
    } else if (unreadable.empty()) {
      // Only the first unreadable entry is named as the reason; the loop goes on, so the readable
      // entries after it still load.
      unreadable = "the entry \"" + key + "\" is of no known kind";
    }
  }
  // One copy of the whole text covers every entry that was skipped.
  if (!unreadable.empty()) KeepAside(*text, unreadable);
  return entries;
}

bool WebStoragePrefsBackend::Save(const engine::PrefsEntries& entries) {
  Json out = Json::object();
  // A key that is not UTF-8 cannot be a JSON member name: the store drops it, with a line.
  for (const auto& [key, value] : entries) {
    if (IsUtf8(key)) {
      out[key] = WriteEntry(value);
    } else {
      engine::Log::Error("Preferences: the key \"" + ToHex(key) +
                         "\" (in hex) is not UTF-8 text and cannot be kept in browser storage");
    }
  }
  // dump() throws on text that is not UTF-8, but the keys were checked above and WriteEntry turns
  // such values into hex.
  return storage_.Set(key_, out.dump());
}

void WebStoragePrefsBackend::KeepAside(const std::string& text, const std::string& reason) {
  std::string aside;
  // Takes the first free number, so earlier copies are not overwritten: with ".corrupt-1" present,
  // the text goes to ".corrupt-2".
  for (int n = 1;; ++n) {
    aside = key_ + ".corrupt-" + std::to_string(n);
    if (!storage_.Get(aside)) break;
  }
  if (storage_.Set(aside, text)) {
    // Recorded only once the copy is really stored.
    keptAside_ = aside;
    engine::Log::Error("Preferences: the stored preferences cannot be read whole (" + reason +
                       "); kept as \"" + aside + "\", starting from what could be read");
  } else {
    engine::Log::Error("Preferences: the stored preferences cannot be read whole (" + reason +
                       ") and cannot be kept aside; they stay under \"" + key_ +
                       "\" until the next save");
  }
}

}  // namespace platform
