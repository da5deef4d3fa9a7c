/*
 * Saves and problem queries reach the backend only while the closed flag is unset.
 */
#include "app/StoreGate.h"

namespace app {

bool StoreGate::Save(const engine::PrefsEntries& entries) {
  return !closed_ && backend_->Save(entries);
}

std::string StoreGate::Problem() const {
  // The backend never sees a refused save, so the reason comes from here.
  if (closed_) return "the run was given up (out of memory), so the store is left as it was";
  return backend_->Problem();
}

}  // namespace app
