#include "engine/time/RoutineRunner.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

namespace {

// Counts a step of routines for as long as it lives, also when a routine throws out of it.
class Depth {
 public:
  explicit Depth(int& depth) : depth_(depth) { ++depth_; }
  ~Depth() { --depth_; }
  Depth(const Depth&) = delete;
  Depth& operator=(const Depth&) = delete;

 private:
  int& depth_;
};

}  // namespace

RoutineRunner::~RoutineRunner() { StopEverything(); }

void RoutineRunner::Start(Component* host, Routine routine, Expiry guard) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  entries_.push_back(std::make_unique<Entry>(Entry{handle, host, guard}));
  Entry* entry = entries_.back().get();
  {
    const Depth depth(depth_);
    Resume(*entry);
  }
  if (depth_ == 0) Sweep();
}

void RoutineRunner::StopAll(const Component* host) {
  for (auto& entry : entries_) {
    if (entry->host == host) entry->cancelled = true;
  }
  if (depth_ == 0) Sweep();
}

void RoutineRunner::StopEverything() {
  for (auto& entry : entries_) entry->cancelled = true;
  if (depth_ == 0) Sweep();
}

void RoutineRunner::Resume(Entry& entry) {
  if (entry.cancelled || !entry.handle || entry.handle.done()) return;
  if (entry.guard.expired()) {
    entry.cancelled = true;  // swept with the others
    return;
  }
  // A routine that throws (out of memory) is finished; the guard lets the sweep free it.
  struct Running {
    Entry& entry;
    explicit Running(Entry& e) : entry(e) { entry.running = true; }
    ~Running() { entry.running = false; }
  } running(entry);
  entry.handle.resume();
}

template <typename IsDue>
void RoutineRunner::ResumeDue(IsDue isDue) {
  // Routines started by the ones resumed here (pushed past `count`) wait for their own turn.
  {
    const Depth depth(depth_);
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Entry& entry = *entries_[i];
      if (entry.cancelled || entry.handle.done()) continue;
      if (isDue(entry.handle.promise())) Resume(entry);
    }
  }
  if (depth_ == 0) Sweep();
}

// A 0.5 s wait made at time 2.0 in frame 10 is due at 2.5, from frame 11 on; the slack accepts a
// clock that reads 2.499995.
void RoutineRunner::ResumeTimed(double now, std::uint64_t frame) {
  ResumeDue([now, frame](const Routine::promise_type& promise) {
    // A wait made in this frame waits a frame at least.
    return promise.wait == WaitKind::Seconds && promise.waitFrame < frame &&
           now + kTimeSlack >= promise.resumeAt;
  });
}

// No frame check is needed: the loop visits an entry once, so a routine that waits for the end of
// frame again resumes in the next step.
void RoutineRunner::ResumeEndOfFrame() {
  ResumeDue(
      [](const Routine::promise_type& promise) { return promise.wait == WaitKind::EndOfFrame; });
}

void RoutineRunner::Sweep() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) {
    if (entry->running) return false;
    if (entry->cancelled || entry->handle.done()) {
      entry->handle.destroy();
      return true;
    }
    return false;
  });
}

// Leaves out cancelled and finished entries that are still in the list awaiting a sweep.
std::size_t RoutineRunner::size() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [](const auto& e) { return !e->cancelled && !e->handle.done(); }));
}

}  // namespace engine
