#pragma once

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace platform {

// The six planes of a camera's view volume (left, right, bottom, top, near, far), taken from
// its view-projection matrix, each facing into the volume. A renderer skips what lies wholly
// outside: the vertices of hidden meshes cost as much as those of seen ones.
class ViewFrustum {
 public:
  // A volume that holds everything (no camera).
  ViewFrustum() = default;
  explicit ViewFrustum(const engine::Mat4& viewProjection);

  // False when the world box lies wholly outside one of the planes, so nothing of it can be on
  // the screen. Conservative: a box beside a corner of the volume may pass though unseen.
  bool MaySee(const engine::Bounds& box) const;

 private:
  std::array<engine::Vec4, 6> planes_{};  // (normal, distance): inside where n.p + d >= 0
  bool everything_ = true;
};

}  // namespace platform
