#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/IService.h"

namespace game {

// A typed key/value layer over the device's preferences for small settings and counters. Every
// value is stored as its JSON text: a bool as true or false, an int as its decimal digits.
// Get and Set work for int, bool, float and std::string.
class IPersistence : public IService {
 public:
  // The store has an entry under `key`.
  virtual bool Has(std::string_view key) const = 0;
  // The text stored under `key`; nothing when there is no text entry.
  virtual std::optional<std::string> ReadText(std::string_view key) const = 0;
  // Stores `text` under `key`, replacing any entry; with `flush` the store is written to the
  // device at once.
  virtual void WriteText(std::string_view key, std::string_view text, bool flush) = 0;

  // The value under `key` decoded as a T, or `initial` when there is none. A stored text that
  // does not decode as a T (another kind, out of range, not JSON) gives `initial` and a log
  // line; the stored text is left as it is.
  template <typename T>
  T Get(std::string_view key, T initial) const;

  // Stores the JSON text of `value` under `key`.
  template <typename T>
  void Set(std::string_view key, const T& value, bool flush);
};

}  // namespace game
