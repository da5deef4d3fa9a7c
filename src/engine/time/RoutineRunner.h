#pragma once

#include <memory>
#include <vector>

#include "engine/core/Expiry.h"
#include "engine/time/Routine.h"

namespace engine {

class Component;

// Owns every running routine and resumes them at the frame steps of their waits.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine at once up to its first wait; it then belongs to `host`. Once `guard` has
  // expired the routine is dropped where it waits, without running on.
  void Start(Component* host, Routine routine, Expiry guard = {});
  // Drops every routine of `host` (a routine that is running right now stops at its next wait).
  void StopAll(const Component* host);
  void StopEverything();

  // Resumes the routines whose game-time wait has elapsed (after Update).
  void ResumeTimed(double now, std::uint64_t frame);
  // Resumes the routines waiting for the end of the frame.
  void ResumeEndOfFrame();

  std::size_t size() const;

 private:
  struct Entry {
    Routine::Handle handle;
    const Component* host;
    Expiry guard;
    bool running = false;
    bool cancelled = false;
  };
  void Resume(Entry& entry);
  // Resumes, in start order, the routines there were when the step began that `isDue` picks.
  template <typename IsDue>
  void ResumeDue(IsDue isDue);
  void Sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  int depth_ = 0;  // nested steps (a routine starting a routine) sweep only at the outside
};

}  // namespace engine
