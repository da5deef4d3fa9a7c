#include "platform/web/WebStoragePrefsBackend.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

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

// One stored entry back to its value; false when it is of no known kind.
bool ReadEntry(const Json& stored, engine::PrefsValue& out) {
  if (!stored.is_object() || stored.size() != 1) return false;
  const std::string& kind = stored.begin().key();
  const Json& value = stored.begin().value();
  if (kind == "int" && value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(n);
  } else if (kind == "float" && value.is_number()) {
    out = value.get<float>();
  } else if (kind == "string" && value.is_string()) {
    out = value.get<std::string>();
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
      unreadable = "the entry \"" + key + "\" is of no known kind";
    }
  }
  if (!unreadable.empty()) KeepAside(*text, unreadable);
  return entries;
}

bool WebStoragePrefsBackend::Save(const engine::PrefsEntries& entries) {
  Json out = Json::object();
  for (const auto& [key, value] : entries) {
    if (const int* i = std::get_if<int>(&value)) {
      out[key] = {{"int", *i}};
    } else if (const float* f = std::get_if<float>(&value)) {
      out[key] = {{"float", *f}};
    } else {
      out[key] = {{"string", std::get<std::string>(value)}};
    }
  }
  return storage_.Set(key_, out.dump());
}

void WebStoragePrefsBackend::KeepAside(const std::string& text, const std::string& reason) {
  std::string aside;
  for (int n = 1;; ++n) {
    aside = key_ + ".corrupt-" + std::to_string(n);
    if (!storage_.Get(aside)) break;
  }
  if (storage_.Set(aside, text)) {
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
