/*
 * Checks a shake's settings as they are set and hands them by value to the camera system, which
 * then runs the shake without this component.
 */
#include "engine/camera/ImpulseSource.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Log.h"

namespace engine {

void ImpulseSource::SetDuration(float seconds) {
  // The negated test also refuses NaN, which a plain seconds <= 0 would let through.
  if (!(seconds > 0)) {
    Log::Warning("ImpulseSource: duration " + std::to_string(seconds) +
                 " s is not positive; keeping " + std::to_string(duration_));
    return;
  }
  duration_ = seconds;
}

void ImpulseSource::SetFrequency(float hertz) {
  if (!(hertz > 0)) {
    Log::Warning("ImpulseSource: frequency " + std::to_string(hertz) +
                 " Hz is not positive; keeping " + std::to_string(frequency_));
    return;
  }
  frequency_ = hertz;
}

void ImpulseSource::GenerateImpulse() { GenerateImpulse(defaultImpulse_); }

void ImpulseSource::GenerateImpulse(const Vec3& impulse) {
  // With no current engine the call does nothing.
  if (Engine::TryCurrent()) Engine::Get<CameraSystem>().AddImpulse(impulse, duration_, frequency_);
}

}  // namespace engine
