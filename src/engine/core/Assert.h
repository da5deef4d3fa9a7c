#pragma once

// GH_ASSERT guards invariants of our own code. It is on in Debug builds and in the tests;
// bad data from outside (files, settings, the command line) is never asserted on.

#include <source_location>

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message,
                               const std::source_location& where);
}

#ifdef NDEBUG
#define GH_ASSERT(condition, message) ((void)0)
#else
#define GH_ASSERT(condition, message)                                                   \
  ((condition) ? (void)0                                                                \
               : ::engine::detail::AssertFailed(#condition, message,                    \
                                                std::source_location::current()))
#endif
