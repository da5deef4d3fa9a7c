/*
 * Checks the camera's geometry, its refusal of bad settings and the choice of the main camera. The
 * geometry tests place a camera, project world points to pixels or turn pixels into rays, and
 * compare with values worked out from the field of view and the screen's shape. The main-camera
 * tests vary flags, enabled states and lifetimes, then ask the static lookup which camera wins.
 * Except where the lookup is tried without an engine, a test needs a live engine before it creates
 * cameras.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "CameraFixture.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/support/EngineWith.h"

namespace {

using TestEngine = testing_support::EngineWith<engine::CameraSystem>;

using camera_test::ExpectNear;
using engine::Camera;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Half the height of the picture one unit in front of a 60-degree camera.
const float kHalfHeight = std::tan(30.0f * engine::math::kDegToRad);
// Width over height of the 1080 by 1920 portrait screen that the pixel expectations assume.
const float kAspect = 1080.0f / 1920.0f;

// Leaves the field of view at its default, which has to be 60 degrees for the edge positions
// computed from kHalfHeight to hold.
Camera* MakeCamera(const Vec3& position, const Vec3& euler) {
  GameObject* object = GameObject::Create("camera");
  object->transform().SetPosition(position);
  object->transform().SetEulerAngles(euler);
  return object->AddComponent<Camera>();
}

struct ScreenCase {
  const char* what;
  Vec3 cameraPosition;
  Vec3 cameraEuler;
  Vec3 world;
  // Pixels count from the bottom left, so y grows upwards. Depth is the distance along the viewing
  // direction, not the straight-line distance, and is negative behind the camera.
  Vec3 expected;  // pixels, then depth
};

TEST(CameraTest, WorldToScreenPointPlacesPointsOnThePortraitScreen) {
  // At 10 units the visible half-width is about 3.25 and the half-height about 5.77, so these
  // offsets land exactly on the screen's border. Half of edgeY covers half of the upper 960
  // pixels: 960 + 480 = 1440.
  const float edgeX = kHalfHeight * kAspect * 10;
  const float edgeY = kHalfHeight * 10;
  const std::vector<ScreenCase> cases = {
      {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {540, 960, 10}},
      {"ahead of a moved camera", {1, 2, 3}, {0, 0, 0}, {1, 2, 8}, {540, 960, 5}},
      {"+x is on the right", {0, 0, 0}, {0, 0, 0}, {edgeX, 0, 10}, {1080, 960, 10}},
      {"-x is on the left", {0, 0, 0}, {0, 0, 0}, {-edgeX, 0, 10}, {0, 960, 10}},
      {"+y is at the top", {0, 0, 0}, {0, 0, 0}, {0, edgeY, 10}, {540, 1920, 10}},
      {"half-way up", {0, 0, 0}, {0, 0, 0}, {0, edgeY / 2, 10}, {540, 1440, 10}},
      {"yawed to face +x", {1, 2, 3}, {0, 90, 0}, {11, 2, 3}, {540, 960, 10}},
      {"yawed: -z is on its right", {1, 2, 3}, {0, 90, 0}, {11, 2, 3 - edgeX}, {1080, 960, 10}},
      {"pitched to look down", {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {540, 960, 10}},
      {"behind the camera", {0, 0, 0}, {0, 0, 0}, {0, 0, -4}, {540, 960, -4}},
  };
  TestEngine engine;
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.what);
    Camera* camera = MakeCamera(c.cameraPosition, c.cameraEuler);
    ExpectNear(camera->WorldToScreenPoint(c.world), c.expected, 2e-3f);
  }
}

TEST(CameraTest, ScreenPointToRayGoesBackThroughTheSamePixel) {
  TestEngine engine;
  Camera* camera = MakeCamera({3, 4, -2}, {20, 35, 0});
  camera->SetClipPlanes(0.5f, 200);
  // The centre, two opposite corners and two off-centre points: a swapped axis or a flipped y
  // could go unnoticed at the centre alone.
  const std::vector<Vec2> pixels = {{540, 960}, {0, 0}, {1080, 1920}, {100, 1700}, {1000, 50}};
  for (const Vec2& pixel : pixels) {
    SCOPED_TRACE(std::to_string(pixel.x) + ", " + std::to_string(pixel.y));
    const engine::Ray ray = camera->ScreenPointToRay(pixel);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The ray starts on the near plane...
    const Vec3 start = camera->WorldToScreenPoint(ray.origin);
    EXPECT_NEAR(start.z, 0.5f, 1e-4f);
    // ...and every point along it shows at the pixel it came from, further away.
    const Vec3 far = camera->WorldToScreenPoint(ray.GetPoint(40));
    EXPECT_NEAR(far.x, pixel.x, 0.05f);
    EXPECT_NEAR(far.y, pixel.y, 0.05f);
    EXPECT_GT(far.z, start.z);
  }
  const engine::Ray centre = camera->ScreenPointToRay({540, 960});
  ExpectNear(centre.direction, camera->transform().forward());
}

TEST(CameraTest, ProjectionMapsTheClipPlanesToTheDepthRange) {
  TestEngine engine;
  Camera* camera = MakeCamera({0, 1, -5}, {0, 0, 0});
  camera->SetClipPlanes(0.3f, 150);
  // The point lies straight ahead of the camera, so its distance equals its view depth. Dividing
  // by w turns the clip coordinate into the -1 to 1 depth range.
  auto ndcDepth = [&](float distance) {
    const Vec4 clip = camera->viewProjectionMatrix() * Vec4{0, 1, -5 + distance, 1};
    return clip.z / clip.w;
  };
  EXPECT_NEAR(ndcDepth(0.3f), -1.0f, 1e-4f);
  EXPECT_NEAR(ndcDepth(150), 1.0f, 1e-4f);
  // Depth is not linear in distance: with these planes 10 units already map to about 0.944 and 20
  // to about 0.974. Only the order is checked here.
  EXPECT_LT(ndcDepth(10), ndcDepth(20));
}

TEST(CameraTest, AspectFollowsTheScreen) {
  TestEngine engine;
  Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_FLOAT_EQ(camera->aspect(), kAspect);
  engine::Screen::SetSize(1920, 1080);
  EXPECT_FLOAT_EQ(camera->aspect(), 1920.0f / 1080.0f);
  ExpectNear(camera->WorldToScreenPoint({0, 0, 3}), {960, 540, 3}, 1e-3f);
  // A landscape screen shows more sideways: the same point sits nearer the centre.
  const float edgeXPortrait = kHalfHeight * kAspect * 10;
  // The offset that touched the right edge in portrait now covers 0.5625 / 1.778, about 0.316, of
  // the half-width, so x is near 1264, well below the limit of 1440.
  EXPECT_LT(camera->WorldToScreenPoint({edgeXPortrait, 0, 10}).x, 1920 * 0.75f);
  // An empty screen has no ratio to compute; the aspect falls back to 1 instead of dividing by
  // zero.
  engine::Screen::SetSize(0, 0);
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
}

TEST(CameraTest, BadSettingsAreRefusedWithALogLine) {
  TestEngine engine;
  engine::LogCapture log;
  Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  // Valid values go in first, so the checks below can tell that a refused call keeps the previous
  // setting.
  camera->SetFieldOfView(45);
  camera->SetClipPlanes(1, 50);
  // Both ends of the range, 0 and 180, are refused. NAN compares false with everything, so a test
  // that only looks for values too low or too high would let it through.
  for (const float fov : {0.0f, -10.0f, 180.0f, NAN}) camera->SetFieldOfView(fov);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 45);
  EXPECT_EQ(log.Count("field of view"), 4);
  // The near plane must be above zero and the far plane finite and strictly beyond it; equal
  // planes would leave no depth range.
  const std::vector<std::pair<float, float>> planes = {
      {0, 10}, {-1, 10}, {5, 5}, {5, 2}, {1, INFINITY}};
  for (const auto& [nearPlane, farPlane] : planes) camera->SetClipPlanes(nearPlane, farPlane);
  EXPECT_FLOAT_EQ(camera->nearClipPlane(), 1);
  EXPECT_FLOAT_EQ(camera->farClipPlane(), 50);
  EXPECT_EQ(log.Count("clip planes"), 5);
}

// ---- Camera::main ----

struct MainCase {
  const char* what;
  // Per camera, in order of creation: flagged main, enabled, object active.
  std::vector<std::array<bool, 3>> cameras;
  // Position in the list above, which matches the order in which the cameras are made.
  int expected;  // index, or -1 for none
};

TEST(CameraTest, MainIsTheFlaggedEnabledCameraElseTheFirstEnabled) {
  const std::vector<MainCase> cases = {
      {"no camera", {}, -1},
      {"the flagged one, though made later", {{false, true, true}, {true, true, true}}, 1},
      {"the first flagged one", {{true, true, true}, {true, true, true}}, 0},
      {"flagged but disabled", {{true, false, true}, {false, true, true}}, 1},
      {"flagged but on an inactive object", {{false, true, true}, {true, true, false}}, 0},
      {"none flagged: the first enabled", {{false, false, true}, {false, true, true}}, 1},
      {"nothing enabled", {{true, false, true}, {false, true, false}}, -1},
  };
  for (const MainCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine per case keeps cameras of earlier cases out of the lookup.
    TestEngine engine;
    std::vector<Camera*> made;
    for (const auto& [flagged, enabled, active] : c.cameras) {
      Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
      // Flagging a second camera does not take the flag from the first: with two flagged, the
      // earlier one still wins.
      camera->SetMain(flagged);
      camera->SetEnabled(enabled);
      camera->gameObject()->SetActive(active);
      made.push_back(camera);
    }
    EXPECT_EQ(Camera::main(), c.expected < 0 ? nullptr : made[c.expected]);
  }
}

TEST(CameraTest, MainForgetsADestroyedCamera) {
  TestEngine engine;
  Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera* flagged = MakeCamera({0, 0, 0}, {0, 0, 0});
  flagged->SetMain(true);
  ASSERT_EQ(Camera::main(), flagged);
  engine.scene().Destroy(flagged->gameObject());
  // The frame lets the scene sweep out the destroyed object, so the lookup is tested once the
  // camera is really gone.
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(Camera::main(), first);
  // The game object stays alive here, so the lookup has to notice the loss of the component
  // itself.
  engine.scene().Destroy(first);  // the component alone
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(Camera::main(), nullptr);
}

// No engine is created on purpose: the static lookup has to return null when there is no camera
// system to ask.
TEST(CameraTest, MainIsNullWithoutAnEngine) { EXPECT_EQ(Camera::main(), nullptr); }

}  // namespace
