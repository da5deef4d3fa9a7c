#pragma once

#include "engine/math/Math.h"

namespace engine {

// What a shot looks like: where the camera stands, where it faces and how wide it sees.
// Virtual cameras produce one each frame and the brain blends between them.
struct CameraPose {
  Vec3 position{0, 0, 0};  // world units
  Quat rotation{1, 0, 0, 0};
  float fieldOfView = 60;  // vertical, degrees
  float impulseGain = 1;   // how strongly camera shakes move this shot (0: not at all)

  // `a` at t = 0, `b` at t = 1; the rotation goes the short way round.
  static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

// The brain's blend curve: slow out of the old shot, slow into the new one, half-way at the
// half-way time (3t² − 2t³). t is clamped to [0, 1].
float EaseInOut(float t);

}  // namespace engine
