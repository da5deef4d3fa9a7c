#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

// Waits a routine can make. Game-time waits resume in the first frame whose game time has
// reached the wait's end (after the components' Update); end-of-frame waits resume after the
// frame has been drawn, before deferred destroys.
struct WaitForSeconds {
  float seconds;
};
struct WaitForEndOfFrame {};

enum class WaitKind { None, Seconds, EndOfFrame };

// A routine is a coroutine hosted by a component (Component::StartRoutine):
//
//   Routine Blink(Light* light) {
//     co_await WaitForSeconds{0.5f};
//     light->SetEnabled(false);
//   }
//
// Parameters are copied into the routine, so pass values, not references. Stopping the
// routine (its host disabled or destroyed) drops it at its current wait.
class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    std::uint64_t waitFrame = 0;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForEndOfFrame);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace engine
