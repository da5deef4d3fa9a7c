#pragma once

#include <cstddef>

namespace platform {

// What the operating system knows of this process, for the figures of a benchmark run.
struct ProcessStats {
  // Seconds since the process was started, by the system's boot clock; the start is known to
  // a clock tick (10 ms on most systems). Negative where the system does not tell.
  static double SecondsSinceLaunch();
  // The most memory the process has held resident at one time, in bytes; 0 where unknown.
  static std::size_t PeakResidentBytes();
};

}  // namespace platform
