#pragma once

#include "platform/web/KeyValueStorage.h"

namespace platform {

// The page's window.localStorage. Every call is synchronous; a storage the browser refuses
// (private modes, a full quota) reads as empty and fails to write.
class BrowserLocalStorage final : public KeyValueStorage {
 public:
  std::optional<std::string> Get(const std::string& key) const override;
  bool Set(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override;
};

}  // namespace platform
