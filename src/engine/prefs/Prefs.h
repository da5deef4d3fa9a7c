#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One entry of the preferences store: an int, a float or a text, the three kinds the getters and
// setters know. A backend may also hold what another program stored and none of those can carry
// without a change (an integer beyond an int, a real that is no float, a null): such an entry is
// an int64, a double or a null, which every getter reads as "another kind" (the caller's default)
// and which the next save writes back exactly as it was. Reading an entry as another kind gives
// the caller's default.
using PrefsValue = std::variant<int, float, std::string, std::int64_t, double, std::nullptr_t>;
using PrefsEntries = std::map<std::string, PrefsValue, std::less<>>;

// Where the preferences store keeps its entries between runs (a file, browser storage,
// memory). Load gives what was saved; Save replaces it with `entries` as one unit: after Save
// returns true, everything in `entries` survives the process being killed.
class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  virtual PrefsEntries Load() = 0;
  virtual bool Save(const PrefsEntries& entries) = 0;
  virtual std::string Describe() const = 0;
  // Why the store cannot be read or written at the moment, in a sentence for the player (what
  // and why, without a leading capital); empty while it works. Valid until the next Load or Save.
  virtual std::string Problem() const { return {}; }
};

// Keeps entries in memory. Engines built one after the other on the same `storage` see what
// the earlier ones saved, which is how tests restart the game.
class MemoryPrefsBackend final : public PrefsBackend {
 public:
  explicit MemoryPrefsBackend(std::shared_ptr<PrefsEntries> storage = nullptr);
  PrefsEntries Load() override;
  bool Save(const PrefsEntries& entries) override;
  std::string Describe() const override { return "memory"; }

  const std::shared_ptr<PrefsEntries>& storage() const { return storage_; }

 private:
  std::shared_ptr<PrefsEntries> storage_;
};

// The preferences store of the running application: typed entries by key, written to the
// backend by Save() (and by the engine when the application goes to the background and on
// quit). A save that fails keeps every entry in memory; the next Save() tries again.
class PrefsStore {
 public:
  // Hears the outcome of every Save(): whether it wrote everything and, when not, the backend's
  // reason (PrefsBackend::Problem), valid for the call only.
  using SaveListener = std::function<void(bool saved, std::string_view problem)>;

  explicit PrefsStore(std::unique_ptr<PrefsBackend> backend);

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes every entry to the backend; false (and a log line with the reason) when that failed.
  bool Save();

  // Whether the last Save() wrote everything (true before the first one).
  bool saved() const { return saved_; }
  // How many Save() calls have failed since the store was made.
  int failedSaves() const { return failedSaves_; }
  // The backend's reason why the last Save() failed; empty after one that worked.
  const std::string& saveProblem() const { return saveProblem_; }
  // One listener at a time; an empty function removes it.
  void SetSaveListener(SaveListener listener) { saveListener_ = std::move(listener); }

  const PrefsEntries& entries() const { return entries_; }
  PrefsBackend& backend() { return *backend_; }

 private:
  std::unique_ptr<PrefsBackend> backend_;
  PrefsEntries entries_;
  bool saved_ = true;
  int failedSaves_ = 0;
  std::string saveProblem_;
  SaveListener saveListener_;
};

// The current engine's preferences store, by the names the game uses.
class Prefs {
 public:
  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();

  // The current engine's store.
  static PrefsStore& Store();
};

}  // namespace engine
