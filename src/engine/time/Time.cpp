#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

TimeState& Time::State() {
  static TimeState state;
  return state;
}

void Time::Reset() { State() = TimeState{}; }

void Time::Advance(float unscaledDt, double realtime) {
  TimeState& s = State();
  const float clamped = std::clamp(unscaledDt, 0.0f, s.maximumDeltaTime);
  s.unscaledDeltaTime = std::max(unscaledDt, 0.0f);
  s.deltaTime = clamped * s.timeScale;
  s.time += s.deltaTime;
  s.unscaledTime += s.unscaledDeltaTime;
  s.realtime = realtime;
  ++s.frameCount;
}

}  // namespace engine
