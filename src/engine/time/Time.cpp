#include "engine/time/Time.h"

#include <algorithm>

#include "engine/app/Engine.h"

namespace engine {

TimeState& Time::State() {
  if (Engine* engine = Engine::TryCurrent()) return engine->time_;
  // Without an engine (a free-standing test) the clock is this one.
  static TimeState detached;
  return detached;
}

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
