#include "platform/gl/ViewFrustum.h"

#include <glm/gtc/matrix_access.hpp>

namespace platform {

ViewFrustum::ViewFrustum(const engine::Mat4& viewProjection) : everything_(false) {
  // A point is in view when -w <= x, y, z <= w in clip space: each inequality is a plane in
  // world space made of the matrix's fourth row plus or minus one of the others.
  const engine::Vec4 x = glm::row(viewProjection, 0);
  const engine::Vec4 y = glm::row(viewProjection, 1);
  const engine::Vec4 z = glm::row(viewProjection, 2);
  const engine::Vec4 w = glm::row(viewProjection, 3);
  planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
}

bool ViewFrustum::MaySee(const engine::Bounds& box) const {
  if (everything_) return true;
  for (const engine::Vec4& plane : planes_) {
    const engine::Vec3 n{plane};
    // How far the box reaches towards the inside of the plane, from its centre.
    const float reach = glm::dot(glm::abs(n), box.extents);
    if (glm::dot(n, box.center) + plane.w + reach < 0) return false;
  }
  return true;
}

}  // namespace platform
