/*
 * Steps the pattern player once per call and turns its strength into motor commands, skipping
 * those that would tell the motor nothing new.
 */
#include "platform/desktop/RumbleDriver.h"

namespace platform {

void RumbleDriver::Update(float realSeconds) {
  const float intensity = player_.Advance(realSeconds);
  sinceCommandMs_ += realSeconds > 0 ? realSeconds * 1000.0f : 0.0f;
  const bool changed = intensity != current_;
  // With 16 ms frames a steady strength is renewed on the seventh, at 112 ms, inside the 150 ms
  // hold.
  const bool renew = intensity > 0 && sinceCommandMs_ >= kRenewAfterMs;
  if (!changed && !renew) return;
  motor_(intensity, intensity > 0 ? kHoldMs : 0);
  current_ = intensity;
  sinceCommandMs_ = 0;
}

}  // namespace platform
