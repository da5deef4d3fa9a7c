#pragma once

#include <memory>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/prefs/Prefs.h"

namespace testing_support {

// Engine options whose preferences are kept in memory in `storage`, where the test can look at
// what was saved. Engines made one after the other on the same storage see what the earlier
// ones saved, which is how a test restarts the game on the same device.
inline engine::EngineOptions MemoryPrefsOptions(std::shared_ptr<engine::PrefsEntries> storage) {
  engine::EngineOptions options;
  options.prefsBackend = std::make_unique<engine::MemoryPrefsBackend>(std::move(storage));
  return options;
}

}  // namespace testing_support
