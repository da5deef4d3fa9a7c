#include "engine/time/Routine.h"

#include <exception>
#include <new>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    // Not the routine's error: the run cannot go on without memory. Thrown on to whoever
    // resumed it; the routine counts as finished.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in routine: ") + e.what());
  } catch (...) {
    Log::Error("Exception in routine: unknown error");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = WaitKind::Seconds;
  resumeAt = Time::timeAsDouble() + static_cast<double>(w.seconds);
  waitFrame = Time::frameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
  wait = WaitKind::EndOfFrame;
  waitFrame = Time::frameCount();
  return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace engine
