#pragma once

#include <memory>
#include <string>

#include "engine/prefs/Prefs.h"

namespace app {

// The run's way to its preferences store: everything goes through to `backend` until the run
// is given up (`closed` becomes true, out of memory), after which nothing more is written, so
// that the store keeps what the last save before it wrote and not a half-made game. The flag
// belongs to the runner, which may set it at any moment without allocating.
class StoreGate final : public engine::PrefsBackend {
 public:
  StoreGate(std::unique_ptr<engine::PrefsBackend> backend, const bool& closed)
      : backend_(std::move(backend)), closed_(closed) {}

  engine::PrefsEntries Load() override { return backend_->Load(); }
  // False, writing nothing, once the run is given up.
  bool Save(const engine::PrefsEntries& entries) override;
  std::string Describe() const override { return backend_->Describe(); }
  std::string Problem() const override;

 private:
  std::unique_ptr<engine::PrefsBackend> backend_;
  const bool& closed_;
};

}  // namespace app
