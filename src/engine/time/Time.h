#pragma once

#include <cstdint>

namespace engine {

// The clock of the current frame. Game time follows timeScale and is clamped to
// maximumDeltaTime per frame; unscaled and real time do not follow the time scale.
// All values in seconds. Updated once a frame by the engine, before any component runs.
struct TimeState {
  double time = 0;          // game seconds since start
  double unscaledTime = 0;  // sum of unscaled frame times
  double realtime = 0;      // seconds since start by the platform's clock
  float deltaTime = 0;      // game seconds of this frame
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  float fixedDeltaTime = 0.02f;  // rigid bodies step at 50 Hz
  std::uint64_t frameCount = 0;
};

// Game and real time are sums of float frame times kept as doubles: a wait or a tween whose
// end is this close (in seconds) counts as having reached it, so that a two-second wait at 60
// frames per second ends in frame 120, not 121.
inline constexpr double kTimeSlack = 1e-5;

class Time {
 public:
  static float deltaTime() { return State().deltaTime; }
  static float unscaledDeltaTime() { return State().unscaledDeltaTime; }
  static float time() { return static_cast<float>(State().time); }
  static double timeAsDouble() { return State().time; }
  static float unscaledTime() { return static_cast<float>(State().unscaledTime); }
  static float realtimeSinceStartup() { return static_cast<float>(State().realtime); }
  static std::uint64_t frameCount() { return State().frameCount; }
  static float timeScale() { return State().timeScale; }
  static void SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
  static float fixedDeltaTime() { return State().fixedDeltaTime; }

  // The current engine's clock (a new engine starts at zero).
  static TimeState& State();
  // Advances the clock by one frame of `unscaledDt` seconds; `realtime` is the platform clock.
  static void Advance(float unscaledDt, double realtime);
};

}  // namespace engine
