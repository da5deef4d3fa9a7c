// Which world boxes the renderer leaves out as outside the camera's view.

#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/math/Bounds.h"
#include "engine/scene/GameObject.h"
#include "platform/gl/ViewFrustum.h"
#include "support/GameEngine.h"

namespace {

using engine::Bounds;
using engine::Vec3;
using platform::ViewFrustum;

// Each box is given as an offset from the camera and a full edge length, and MaySee must say no
// only when the whole box lies outside one camera's view.
TEST(ViewFrustumTest, LeavesOutOnlyBoxesWhollyOutsideTheCamerasView) {
  testing_support::GameEngine engine;
  // The 540 by 960 screen sets the aspect ratio, so it has to be in place before the matrix is
  // read below.
  engine::Screen::SetSize(540, 960);
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->SetFieldOfView(60);
  camera->SetClipPlanes(0.5f, 100);
  camera->transform().SetPosition({0, 2, -10});
  // Ten units ahead the view is tan(30) * 10 = 5.77 units up and down and 5.77 * 540 / 960 =
  // 3.25 units to either side of its centre line.
  const ViewFrustum frustum(camera->viewProjectionMatrix());
  // Sizes are full lengths: centre 3.5 with width 1 spans 3.0 to 4.0 and crosses the edge at 3.25,
  // while centre 4.5 starts at 4.0 and stays out. The last two boxes have no corner inside the
  // view, so testing corners alone would wrongly drop them.
  struct Case {
    const char* name;
    Vec3 centre;  // relative to the camera
    Vec3 size;
    bool seen;
  } const cases[] = {
      {"straight ahead", {0, 0, 10}, {1, 1, 1}, true},
      {"behind the camera", {0, 0, -10}, {1, 1, 1}, false},
      {"beside the camera, behind the near plane", {2, 0, 0}, {1, 1, 0.2f}, false},
      {"beyond the far plane", {0, 0, 101}, {1, 1, 1}, false},
      {"reaching in from beyond the far plane", {0, 0, 101}, {1, 1, 4}, true},
      {"right of the view", {4.5f, 0, 10}, {1, 1, 1}, false},
      {"across the right edge", {3.5f, 0, 10}, {1, 1, 1}, true},
      {"left of the view", {-4.5f, 0, 10}, {1, 1, 1}, false},
      {"above the view", {0, 7, 10}, {1, 1, 1}, false},
      {"across the bottom edge", {0, -6, 10}, {1, 1, 1}, true},
      {"around the camera", {0, 0, 0}, {50, 50, 50}, true},
      {"a long board under the whole view", {0, -3, 40}, {4, 0.5f, 200}, true},
  };
  for (const Case& c : cases) {
    const Bounds box(camera->transform().position() + c.centre, c.size);
    EXPECT_EQ(frustum.MaySee(box), c.seen) << c.name;
  }
  // A default-built frustum must reject nothing, even a box far behind the camera used above.
  EXPECT_TRUE(ViewFrustum().MaySee(Bounds({0, 0, -1000}, {1, 1, 1}))) << "no camera: all seen";
}

}  // namespace
