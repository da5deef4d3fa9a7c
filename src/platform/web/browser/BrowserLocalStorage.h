#pragma once

#include <string>

#include "platform/web/KeyValueStorage.h"

namespace platform {

// The page's window.localStorage. Every call is synchronous; a storage the browser refuses
// (private modes, blocked site data, a full quota) reads as empty and fails to write, and
// Problem() says which it was.
class BrowserLocalStorage final : public KeyValueStorage {
 public:
  std::optional<std::string> Get(const std::string& key) const override;
  bool Set(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override;
  std::string Problem() const override { return problem_; }

 private:
  mutable std::string problem_;
};

}  // namespace platform
