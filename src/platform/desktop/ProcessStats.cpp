#include "platform/desktop/ProcessStats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace platform {

namespace {

// Field 22 of /proc/self/stat: clock ticks from boot to the start of the process. The fields
// are counted after the command name, which is in parentheses and may hold spaces.
bool StartTicks(long long& ticks) {
  std::ifstream file("/proc/self/stat");
  const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  // The state is field 3; the start time is 19 fields further on.
  for (int i = 3; i <= 22; ++i) {
    if (!(fields >> field)) return false;
  }
  try {
    ticks = std::stoll(field);
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace

double ProcessStats::SecondsSinceLaunch() {
  long long ticks = 0;
  const long perSecond = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (perSecond <= 0 || !StartTicks(ticks) || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
    return -1.0;
  }
  const double started = static_cast<double>(ticks) / static_cast<double>(perSecond);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
}

std::size_t ProcessStats::PeakResidentBytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0 || usage.ru_maxrss < 0) return 0;
  return static_cast<std::size_t>(usage.ru_maxrss) * 1024;  // Linux gives kilobytes
}

}  // namespace platform
