/*
 * Blends two camera poses field by field and supplies the easing curve for blend progress.
 */
#include "engine/camera/CameraPose.h"

namespace engine {

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
  CameraPose out;
  out.position = a.position + (b.position - a.position) * t;
  out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
  out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
  out.impulseGain = a.impulseGain + (b.impulseGain - a.impulseGain) * t;
  return out;
}

float EaseInOut(float t) {
  t = math::Clamp01(t);
  // Slope is zero at both ends; 0.25 gives 0.0625 * 2.5 = 0.15625.
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace engine
