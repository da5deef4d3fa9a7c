#pragma once

#include <exception>
#include <new>
#include <string>

#include "engine/core/Log.h"

namespace engine::tween::detail {

// Runs one callback of a tween. An exception is written to the log and ends that callback
// only; the tween and the frame go on. Running out of memory is no error of the callback's and
// goes on to whoever runs the frame.
template <typename F>
void CallSafely(const char* what, F&& call) {
  try {
    call();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in tween ") + what + ": " + e.what());
  } catch (...) {
    Log::Error(std::string("Unknown exception in tween ") + what);
  }
}

}  // namespace engine::tween::detail
