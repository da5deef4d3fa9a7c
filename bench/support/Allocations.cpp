/*
 * Replaces the global operator new and delete so that allocations raise a counter, and turns that
 * counter into a benchmark's allocations per iteration.
 */
#include "support/Allocations.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

namespace {
// One counter per thread needs no locking, and leaves out what other threads allocate.
thread_local std::uint64_t tAllocations = 0;
}

void* operator new(std::size_t size) {
  ++tAllocations;
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  ++tAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
  ++tAllocations;
  const std::size_t a = static_cast<std::size_t>(align);
  // The size is rounded up to a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 =
  // 128.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace bench {

std::uint64_t AllocationCount() { return tAllocations; }

AllocationScope::AllocationScope(benchmark::State& state)
    : state_(state), start_(AllocationCount()) {}

AllocationScope::~AllocationScope() {
  // Read before the counter is stored below, since adding its name may itself allocate.
  const auto allocations = static_cast<double>(AllocationCount() - start_);
  const auto iterations = static_cast<double>(state_.iterations());
  state_.counters["allocs/iter"] = iterations > 0 ? allocations / iterations : 0.0;
}

}  // namespace bench
