#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>

namespace platform {

// A store of text values by text key that keeps them across page loads: the browser's
// localStorage in the page, a map in tests. Each call finishes its work before it returns.
class KeyValueStorage {
 public:
  // What a full storage says (Problem() of a Set that found no room).
  static constexpr const char* kFull = "the browser's storage for this site is full";

  virtual ~KeyValueStorage() = default;
  // Nothing when there is no such key or the storage cannot be read; Problem() tells which.
  virtual std::optional<std::string> Get(const std::string& key) const = 0;
  // False when the value could not be stored (storage full, or refused by the browser); what
  // was stored under `key` before is then still there, unchanged.
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  virtual void Remove(const std::string& key) = 0;
  // Why the last Get or Set failed, for the player ("the browser's storage for this site is
  // full"); empty when it worked (a Get that found no key worked). Valid until the next call.
  virtual std::string Problem() const = 0;
};

// Keeps the values in memory, for tests; it can refuse writes, refuse reads, or be as full as
// the browser's quota makes a site's storage (`capacity`: characters of every key and value).
class MemoryKeyValueStorage final : public KeyValueStorage {
 public:
  std::optional<std::string> Get(const std::string& key) const override;
  bool Set(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override { values.erase(key); }
  std::string Problem() const override { return problem_; }

  // Characters held, keys and values, as the browser counts a site's quota.
  std::size_t Used() const;

  std::map<std::string, std::string> values;
  bool refuseWrites = false;  // Set fails, as a full storage does
  bool refuseReads = false;   // Get fails, as a storage the browser does not let the page use
  std::size_t capacity = std::numeric_limits<std::size_t>::max();

 private:
  mutable std::string problem_;
};

}  // namespace platform
