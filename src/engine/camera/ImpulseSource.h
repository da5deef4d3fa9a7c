#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Fires camera shakes. Each impulse moves the picture of every brain along the impulse's
// vector: an oscillation at `frequency` Hz whose size starts at the vector's length (world
// units) and dies away to nothing over `duration` seconds of game time. Shakes add up; an
// impulse outlives its source (destroying the source does not stop a shake under way).
class ImpulseSource : public Component {
 public:
  // Peak offset in world units and its direction.
  const Vec3& defaultImpulse() const { return defaultImpulse_; }
  void SetDefaultImpulse(const Vec3& impulse) { defaultImpulse_ = impulse; }
  // Seconds of game time until a shake has died away; must be positive.
  float duration() const { return duration_; }
  void SetDuration(float seconds);
  // Oscillations per second; must be positive.
  float frequency() const { return frequency_; }
  void SetFrequency(float hertz);

  // Starts a shake with the default impulse, or with `impulse`.
  void GenerateImpulse();
  void GenerateImpulse(const Vec3& impulse);

 private:
  Vec3 defaultImpulse_{0, -0.25f, 0};
  float duration_ = 0.4f;
  float frequency_ = 15;
};

}  // namespace engine
