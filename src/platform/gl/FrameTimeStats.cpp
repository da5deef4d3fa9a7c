/*
 * Turns a list of frame durations into percentiles and shares of slow frames, and formats them as
 * one line. The durations are sorted once in a copy, which Percentile relies on, and the caller's
 * data keeps its order.
 */
#include "platform/gl/FrameTimeStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace platform {

namespace {

// Linear between the two closest ranks of the sorted samples (rank p * (n - 1)).
double Percentile(const std::vector<double>& sorted, double p) {
  // Needs at least one sample, as size() - 1 would wrap round for none. For 10, 20, 30, 40 and p =
  // 0.9 the rank is 2.7, so the result is 30 + (40 - 30) * 0.7 = 37.
  const double rank = p * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(rank));
  // Held to the last sample, so that a single sample or p = 1 stays in range.
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  const double t = rank - static_cast<double>(below);
  return sorted[below] + (sorted[above] - sorted[below]) * t;
}

}  // namespace

FrameTimeStats FrameTimeStats::FromMilliseconds(std::span<const double> frameMs) {
  FrameTimeStats stats;
  if (frameMs.empty()) return stats;
  std::vector<double> sorted(frameMs.begin(), frameMs.end());
  std::sort(sorted.begin(), sorted.end());
  const auto n = static_cast<double>(sorted.size());
  const auto countOver = [&](double limit) {
    // A frame of exactly the limit does not count as over it.
    return static_cast<double>(
        std::count_if(sorted.begin(), sorted.end(), [limit](double ms) { return ms > limit; }));
  };
  stats.frames = static_cast<int>(sorted.size());
  stats.medianMs = Percentile(sorted, 0.5);
  stats.p90Ms = Percentile(sorted, 0.9);
  stats.p99Ms = Percentile(sorted, 0.99);
  stats.shareOver16Ms = countOver(kSlowFrameMs) / n;
  stats.shareOver33Ms = countOver(kVerySlowFrameMs) / n;
  return stats;
}

std::string FrameTimeStats::ToString() const {
  char line[200];
  // snprintf cuts the text off rather than write past the buffer.
  std::snprintf(line, sizeof line,
                "%d frames: median %.2f ms, P90 %.2f ms, P99 %.2f ms, over 16.7 ms %.1f%%, "
                "over 33.3 ms %.1f%%",
                frames, medianMs, p90Ms, p99Ms, shareOver16Ms * 100.0, shareOver33Ms * 100.0);
  return line;
}

}  // namespace platform
