#include "engine/time/RoutineRunner.h"

#include <algorithm>

namespace engine {

namespace {
// Game time is summed from float frame times; allow for the rounding of that sum so that a
// two-second wait at 60 frames per second resumes in frame 120, not 121.
constexpr double kTimeSlack = 1e-5;
}  // namespace

RoutineRunner::~RoutineRunner() { StopEverything(); }

void RoutineRunner::Start(Component* host, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  entries_.push_back(std::make_unique<Entry>(Entry{handle, host}));
  Entry* entry = entries_.back().get();
  ++depth_;
  Resume(*entry);
  --depth_;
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
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
}

void RoutineRunner::ResumeTimed(double now, std::uint64_t frame) {
  ++depth_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.cancelled || entry.handle.done()) continue;
    const auto& promise = entry.handle.promise();
    if (promise.waitFrame >= frame) continue;  // waits made in this frame wait a frame at least
    const bool due = (promise.wait == WaitKind::NextFrame) ||
                     (promise.wait == WaitKind::Seconds && now + kTimeSlack >= promise.resumeAt);
    if (due) Resume(entry);
  }
  --depth_;
  if (depth_ == 0) Sweep();
}

void RoutineRunner::ResumeEndOfFrame() {
  ++depth_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.cancelled || entry.handle.done()) continue;
    if (entry.handle.promise().wait == WaitKind::EndOfFrame) Resume(entry);
  }
  --depth_;
  if (depth_ == 0) Sweep();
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

std::size_t RoutineRunner::size() const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(),
      [](const auto& e) { return !e->cancelled && !e->handle.done(); }));
}

}  // namespace engine
