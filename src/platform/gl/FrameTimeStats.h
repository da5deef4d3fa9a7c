#pragma once

#include <span>
#include <string>

namespace platform {

// What a run of frames felt like, from the real duration of each frame in milliseconds:
// the median and the 90th and 99th percentiles (interpolated between the nearest samples),
// and the share of frames (0..1) that took longer than a 60 Hz frame (16.7 ms) and than a
// 30 Hz frame (33.3 ms). All zero for no samples.
struct FrameTimeStats {
  static constexpr double kSlowFrameMs = 16.7;
  static constexpr double kVerySlowFrameMs = 33.3;

  int frames = 0;
  double medianMs = 0;
  double p90Ms = 0;
  double p99Ms = 0;
  double shareOver16Ms = 0;
  double shareOver33Ms = 0;

  static FrameTimeStats FromMilliseconds(std::span<const double> frameMs);

  // One line for the console: "240 frames: median 16.6 ms, P90 17.1 ms, ...".
  std::string ToString() const;
};

}  // namespace platform
