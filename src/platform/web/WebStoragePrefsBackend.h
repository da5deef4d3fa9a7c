#pragma once

#include <string>

#include "engine/prefs/Prefs.h"
#include "platform/web/KeyValueStorage.h"

namespace platform {

// Keeps the preferences in the browser's storage as one JSON text under one key
// ("glosshop.prefs"), each entry with its kind: {"level": {"int": 3}, "name": {"string": "x"}};
// a text that is not UTF-8 is kept as {"bytes": "<hex>"}, and the wider kinds a store may hold
// as "int64", "double" and "null", so every entry comes back exactly as it went in.
// Save() writes the whole text at once and has finished when it returns, so a tab closed right
// after a save keeps it.
//
// A stored text that cannot be read whole (not JSON, not an object, an entry of no known kind)
// is kept as it was under "<key>.corrupt-<n>" (the first free n) with a log line; the entries
// that could be read are loaded, and the next Save() starts the key afresh.
class WebStoragePrefsBackend final : public engine::PrefsBackend {
 public:
  static constexpr const char* kDefaultKey = "glosshop.prefs";

  // `storage` must outlive the backend.
  explicit WebStoragePrefsBackend(KeyValueStorage& storage, std::string key = kDefaultKey);

  engine::PrefsEntries Load() override;
  bool Save(const engine::PrefsEntries& entries) override;
  std::string Describe() const override { return "browser storage \"" + key_ + "\""; }

  // Where an unreadable text was kept, or empty when none was.
  const std::string& keptAsideKey() const { return keptAside_; }

 private:
  void KeepAside(const std::string& text, const std::string& reason);

  KeyValueStorage& storage_;
  std::string key_;
  std::string keptAside_;
};

}  // namespace platform
