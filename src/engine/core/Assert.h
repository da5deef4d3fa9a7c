#pragma once

// GH_ASSERT guards invariants of our own code. It is on in Debug builds and in the tests;
// bad data from outside (files, settings, the command line) is never asserted on.

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);
}

#ifdef NDEBUG
#define GH_ASSERT(condition, message) ((void)0)
#else
#define GH_ASSERT(condition, message) \
  ((condition) ? (void)0 : ::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
#endif
