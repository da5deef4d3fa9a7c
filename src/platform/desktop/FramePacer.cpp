#include "platform/desktop/FramePacer.h"

#include <algorithm>

namespace platform {

double FramePacer::WaitAfterFrame(double now, int framesPerSecond) {
  if (framesPerSecond <= 0) {
    nextStart_.reset();
    return 0;
  }
  const double period = 1.0 / framesPerSecond;
  if (!nextStart_) nextStart_ = now;  // the first frame: the schedule starts here
  *nextStart_ += period;
  // A stall (a dragged window, a breakpoint): start a new schedule from now.
  if (*nextStart_ < now - period) nextStart_ = now;
  return std::max(0.0, *nextStart_ - now);
}

}  // namespace platform
