#pragma once

#include <optional>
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
// is kept as it was under "<key>.corrupt-<n>" (the first free n, or the one that already holds
// that very text) with a log line; the entries that could be read are loaded, and the next
// Save() starts the key afresh.
//
// Nothing stored is lost to a save that cannot be made whole:
//   - a Save() that the storage refuses (full, or the browser will not let the page write)
//     leaves what was stored as it was, and Problem() says why; the next Save() tries again;
//   - a damaged text that cannot be kept aside (there is no room for its copy) is not written
//     over: every Save() first tries again to keep it, and fails while it cannot;
//   - a storage that cannot be read at Load() is not written over what it may hold: a Save()
//     writes only once the key reads as absent.
class WebStoragePrefsBackend final : public engine::PrefsBackend {
 public:
  static constexpr const char* kDefaultKey = "glosshop.prefs";

  // `storage` must outlive the backend.
  explicit WebStoragePrefsBackend(KeyValueStorage& storage, std::string key = kDefaultKey);

  engine::PrefsEntries Load() override;
  bool Save(const engine::PrefsEntries& entries) override;
  std::string Describe() const override { return "browser storage \"" + key_ + "\""; }
  std::string Problem() const override { return problem_; }

  // Where an unreadable text was kept, or empty when none was (yet).
  const std::string& keptAsideKey() const { return keptAside_; }

 private:
  // Stores `text` under the first free "<key>.corrupt-<n>"; false (problem_ says why) when the
  // storage refuses it or cannot be read to find a free key.
  bool KeepAside(const std::string& text);
  // The damaged text of Load() when it could not be kept aside then: kept now, or problem_.
  bool KeepUnkeptAside();

  KeyValueStorage& storage_;
  std::string key_;
  std::string keptAside_;
  std::string problem_;
  // The stored text that could not be read whole nor kept aside, and why it could not be read;
  // while there is one, nothing is written under the key.
  std::optional<std::string> unkept_;
  std::string unkeptReason_;
  bool unread_ = false;  // the storage could not be read at Load()
};

}  // namespace platform
