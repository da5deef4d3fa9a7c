#pragma once

#include <cstdint>

namespace benchmark {
class State;
}

namespace bench {

// Heap allocations made by this thread since the program started (every operator new).
std::uint64_t AllocationCount();

// Counts the allocations of a benchmark's timed loop and reports them per iteration as the
// counter "allocs/iter":
//
//   AllocationScope allocs(state);
//   for (auto _ : state) { ... }
class AllocationScope {
 public:
  explicit AllocationScope(benchmark::State& state);
  ~AllocationScope();

 private:
  benchmark::State& state_;
  std::uint64_t start_;
};

}  // namespace bench
