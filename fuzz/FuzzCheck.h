#pragma once

#include <cstdio>
#include <cstdlib>

// A property the fuzzed code must hold: when it does not, the input is a finding. Aborting is
// how both libFuzzer and the corpus replay report it (with the line that failed).
#define FUZZ_CHECK(condition)                                                                 \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (false)
