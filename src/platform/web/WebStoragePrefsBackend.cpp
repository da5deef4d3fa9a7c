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
  problem_.clear();
  if (refuseReads) {
    problem_ = "the browser does not let this page read its storage (refused by the test)";
    return std::nullopt;
  }
  const auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

std::size_t MemoryKeyValueStorage::Used() const {
  std::size_t used = 0;
  for (const auto& [key, value] : values) used += key.size() + value.size();
  return used;
}

bool MemoryKeyValueStorage::Set(const std::string& key, const std::string& value) {
  problem_.clear();
  // As the browser counts it: the value replaces the one under the key, if any.
  const auto it = values.find(key);
  const std::size_t freed = it == values.end() ? 0 : key.size() + it->second.size();
  if (refuseWrites || Used() - freed + key.size() + value.size() > capacity) {
    problem_ = kFull;
    return false;
  }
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
  problem_.clear();
  unkept_.reset();
  unread_ = false;
  const std::optional<std::string> text = storage_.Get(key_);
  if (!text) {
    if (const std::string why = storage_.Problem(); !why.empty()) {
      unread_ = true;
      problem_ = why + ", so nothing is saved over what it may hold";
      engine::Log::Error("Preferences: " + Describe() + " cannot be read: " + why +
                         "; this run starts without it and writes nothing over it");
    }
    return entries;
  }
  std::string unreadable;
  const Json stored = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (stored.is_discarded() || !stored.is_object()) {
    unreadable = stored.is_discarded() ? "it is not JSON" : "it is not a JSON object";
  } else {
    for (const auto& [key, value] : stored.items()) {
      engine::PrefsValue entry;
      if (ReadEntry(value, entry)) {
        entries.emplace(key, std::move(entry));
      } else if (unreadable.empty()) {
        unreadable = "the entry \"" + key + "\" is of no known kind";
      }
    }
  }
  if (unreadable.empty()) return entries;
  const std::string line =
      "Preferences: the stored preferences cannot be read whole (" + unreadable + "); ";
  if (KeepAside(*text)) {
    engine::Log::Error(line + "kept as \"" + keptAside_ + "\", starting from what could be read");
  } else {
    unkept_ = *text;
    unkeptReason_ = unreadable;
    problem_ = "the progress stored in this browser cannot be read whole (" + unreadable +
               ") and cannot be kept aside (" + problem_ + "), so nothing is saved over it";
    engine::Log::Error(line + "they cannot be kept aside, so they stay under \"" + key_ +
                       "\" and nothing is written over them until a copy can be kept");
  }
  return entries;
}

bool WebStoragePrefsBackend::Save(const engine::PrefsEntries& entries) {
  problem_.clear();
  if (unread_) {
    // What the storage held could not be read when the run started. Once it reads as empty
    // there is nothing to lose; while it cannot be read, or holds what this run never loaded,
    // nothing is written over it.
    const std::optional<std::string> stored = storage_.Get(key_);
    const std::string why = storage_.Problem();
    if (stored || !why.empty()) {
      problem_ = stored ? Describe() +
                              " holds progress that this run could not read when it started, so "
                              "nothing of this run is written over it; reload the page to play on "
                              "from it"
                        : why + ", so nothing is saved over what it may hold";
      return false;
    }
    unread_ = false;
  }
  if (unkept_ && !KeepUnkeptAside()) return false;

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
  // One write of the whole text: refused, it leaves the stored text as it was.
  if (storage_.Set(key_, out.dump())) return true;
  problem_ = storage_.Problem();
  if (problem_.empty()) problem_ = "the browser refused to store the progress";
  return false;
}

bool WebStoragePrefsBackend::KeepUnkeptAside() {
  if (KeepAside(*unkept_)) {
    engine::Log::Info("Preferences: the stored preferences that could not be read (" +
                      unkeptReason_ + ") are kept as \"" + keptAside_ + "\" at last");
    unkept_.reset();
    return true;
  }
  problem_ = "the progress stored in this browser cannot be read whole (" + unkeptReason_ +
             ") and cannot be kept aside (" + problem_ + "), so nothing is saved over it";
  return false;
}

bool WebStoragePrefsBackend::KeepAside(const std::string& text) {
  std::string aside;
  for (int n = 1;; ++n) {
    aside = key_ + ".corrupt-" + std::to_string(n);
    const std::optional<std::string> there = storage_.Get(aside);
    if (there == text) {
      keptAside_ = aside;  // kept by an earlier start that stopped before it could save
      return true;
    }
    if (!there) {
      problem_ = storage_.Problem();
      if (!problem_.empty()) return false;  // the key cannot be read, so it may not be free
      break;
    }
  }
  if (!storage_.Set(aside, text)) {
    problem_ = storage_.Problem();
    if (problem_.empty()) problem_ = "the browser refused to store the copy";
    return false;
  }
  keptAside_ = aside;
  return true;
}

}  // namespace platform
