#pragma once

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine::tween::detail {

// Runs one callback of a tween. An exception is written to the log and ends that callback
// only; the tween and the frame go on.
template <typename F>
void CallSafely(const char* what, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in tween ") + what + ": " + e.what());
  } catch (...) {
    Log::Error(std::string("Unknown exception in tween ") + what);
  }
}

}  // namespace engine::tween::detail
