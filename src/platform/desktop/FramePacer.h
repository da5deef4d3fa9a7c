#pragma once

#include <optional>

namespace platform {

// Spaces frames 1/fps seconds apart when the display does not (vsync off). Frames are held to
// a running schedule, so a frame that ran a little long is followed by a shorter wait; a frame
// that ends more than one period behind the schedule starts it over rather than rushing to
// catch up.
class FramePacer {
 public:
  // Seconds to wait before the next frame starts, given the time now (seconds, any origin)
  // at the end of a frame and the target rate in frames per second; a rate of 0 or less means
  // no limit (and forgets the schedule).
  double WaitAfterFrame(double now, int framesPerSecond);

 private:
  std::optional<double> nextStart_;  // when the next frame is due, on the schedule
};

}  // namespace platform
