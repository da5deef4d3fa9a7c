#pragma once

#include <map>
#include <optional>
#include <string>

namespace platform {

// A store of text values by text key that keeps them across page loads: the browser's
// localStorage in the page, a map in tests. Each call finishes its work before it returns.
class KeyValueStorage {
 public:
  virtual ~KeyValueStorage() = default;
  // Nothing when there is no such key or the storage cannot be read.
  virtual std::optional<std::string> Get(const std::string& key) const = 0;
  // False when the value could not be stored (storage full, or refused by the browser).
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  virtual void Remove(const std::string& key) = 0;
};

// Keeps the values in memory, for tests.
class MemoryKeyValueStorage final : public KeyValueStorage {
 public:
  std::optional<std::string> Get(const std::string& key) const override;
  bool Set(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override { values.erase(key); }

  std::map<std::string, std::string> values;
  bool refuseWrites = false;  // Set fails, as a full storage does
};

}  // namespace platform
