#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertFailed(const char* condition, const char* message, const std::source_location& where) {
  std::fprintf(stderr, "%s:%u: assertion failed: %s (%s)\n", where.file_name(),
               static_cast<unsigned>(where.line()), condition, message);
  std::abort();
}

}  // namespace engine::detail
