/*
 * Runs virtual cameras in a small engine that has just the camera system, and checks the pose they
 * write to their own transform. A test makes targets and cameras as scene objects, changes a
 * setting or moves a target, then calls Run so that the change takes effect in a frame. Much of it
 * turns on when a camera glides and when it jumps: damping applies between frames of steady
 * following, while a first update, a new target, enabling or a snap places the camera at once. The
 * rest covers the loss of targets, activation stamps, rejected values and the target floor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CameraFixture.h"
#include "engine/app/Engine.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/support/EngineWith.h"

namespace {

using TestEngine = testing_support::EngineWith<engine::CameraSystem>;

using camera_test::AngleBetween;
using camera_test::ExpectNear;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using engine::VirtualCamera;

// Moves its object by a fixed step in every Update, the way the game moves a camera target.
struct Mover : engine::Component {
  Vec3 step{0, 0, 1};
  void Update() override { transform().SetPosition(transform().position() + step); }
};

class VirtualCameraTest : public ::testing::Test {
 protected:
  Transform* MakeTarget(const std::string& name, const Vec3& position) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    return &object->transform();
  }
  VirtualCamera* MakeCamera(const Vec3& position = {0, 0, 0}) {
    GameObject* object = GameObject::Create("vcam");
    object->transform().SetPosition(position);
    return object->AddComponent<VirtualCamera>();
  }
  // Frames have a fixed length, 1/60 s unless given, so the frame counts in the tests translate
  // directly to seconds: 30 frames are 0.5 s.
  void Run(int frames, float dt = 1 / 60.0f) {
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
  }

  TestEngine engine;
};

TEST_F(VirtualCameraTest, StandsAtTheOffsetFromItsFollowTargetAndFacesItsLookAtTarget) {
  Transform* follow = MakeTarget("follow", {2, 0, 5});
  Transform* look = MakeTarget("look", {2, 1, 12});
  VirtualCamera* shot = MakeCamera();
  shot->SetFollow(follow);
  shot->SetLookAt(look);
  shot->SetFollowOffset({0, 6, -8});
  Run(1);
  // Follow target {2, 0, 5} plus offset {0, 6, -8} is {2, 6, -3}. From there the look target {2,
  // 1, 12} lies at {0, -5, 15}, which is the direction expected next.
  ExpectNear(shot->transform().position(), {2, 6, -3});
  ExpectNear(shot->transform().forward(), glm::normalize(Vec3{0, -5, 15}));
  // Still upright: the camera's right stays level.
  EXPECT_NEAR(shot->transform().right().y, 0, 1e-5f);

  // The state the brain reads is the pose just written.
  const engine::CameraPose state = shot->State();
  ExpectNear(state.position, {2, 6, -3});
  EXPECT_LT(AngleBetween(state.rotation, shot->transform().rotation()), 1e-3f);
}

TEST_F(VirtualCameraTest, WithoutTargetsItKeepsItsOwnTransform) {
  VirtualCamera* shot = MakeCamera({4, 5, 6});
  shot->transform().SetEulerAngles({10, 20, 0});
  const engine::Quat before = shot->transform().rotation();
  Run(3);
  ExpectNear(shot->transform().position(), {4, 5, 6});
  EXPECT_LT(AngleBetween(shot->transform().rotation(), before), 1e-3f);

  // A look-at target alone turns it where it stands.
  shot->SetLookAt(MakeTarget("look", {4, 5, 0}));
  Run(1);
  ExpectNear(shot->transform().position(), {4, 5, 6});
  // From {4, 5, 6} to {4, 5, 0} is straight along negative z.
  ExpectNear(shot->transform().forward(), {0, 0, -1});
}

TEST_F(VirtualCameraTest, FollowsATargetMovedInUpdateWithinTheSameFrame) {
  Transform* follow = MakeTarget("follow", {0, 0, 0});
  follow->gameObject()->AddComponent<Mover>();
  VirtualCamera* shot = MakeCamera();
  shot->SetFollow(follow);
  shot->SetFollowOffset({0, 3, -10});
  for (int i = 1; i <= 5; ++i) {
    engine.Frame(1 / 60.0f);
    // The mover steps 1 along z in Update, so a camera placed before the updates ran would trail
    // by that one unit.
    ExpectNear(shot->transform().position(), follow->position() + Vec3{0, 3, -10});
  }
}

TEST_F(VirtualCameraTest, DampingClosesTheGapPerAxisAndConverges) {
  Transform* follow = MakeTarget("follow", {0, 0, 0});
  VirtualCamera* shot = MakeCamera();
  shot->SetFollow(follow);
  shot->SetFollowOffset({0, 0, 0});
  shot->SetPositionDamping({0, 0.5f, 1});
  // This frame must come before the jump below, or the jump itself would be taken in the undamped
  // first update.
  Run(1);  // the first update places the camera at once
  ExpectNear(shot->transform().position(), {0, 0, 0});

  follow->SetPosition({10, 10, 10});
  Run(1);
  const Vec3 afterOne = shot->transform().position();
  EXPECT_FLOAT_EQ(afterOne.x, 10);  // no damping on x
  EXPECT_GT(afterOne.y, 0);
  EXPECT_LT(afterOne.y, 10);
  EXPECT_GT(afterOne.y, afterOne.z);  // the stiffer axis moves further

  Run(29);  // 0.5 s after the jump: y has closed 99% of the gap
  // A damping value is the time in seconds in which 99% of the gap is closed. The jump is 10
  // units, so y with 0.5 reaches 9.9 after 1 + 29 frames, and z with 1 gets there after 60.
  EXPECT_NEAR(shot->transform().position().y, 9.9f, 0.01f);
  EXPECT_LT(shot->transform().position().z, 9.9f);
  Run(30);  // 1 s: z has too
  EXPECT_NEAR(shot->transform().position().z, 9.9f, 0.01f);
  Run(240);
  ExpectNear(shot->transform().position(), {10, 10, 10}, 1e-3f);
}

// The same 0.5 s is simulated as 15 frames at 30 fps and as 60 frames at 120 fps. Damping by a
// fixed fraction per frame would end in different places.
TEST_F(VirtualCameraTest, DampingDoesNotDependOnTheFrameRate) {
  auto positionAfterHalfASecond = [&](int fps) {
    Transform* follow = MakeTarget("follow", {0, 0, 0});
    VirtualCamera* shot = MakeCamera();
    shot->SetFollow(follow);
    shot->SetFollowOffset({0, 0, 0});
    shot->SetPositionDamping({0.8f, 0.8f, 0.8f});
    // Settles the camera on its target first, so that the move to z = 20 is damped rather than
    // taken at once.
    Run(1, 1.0f / fps);
    follow->SetPosition({0, 0, 20});
    Run(fps / 2, 1.0f / fps);
    return shot->transform().position().z;
  };
  const float at30 = positionAfterHalfASecond(30);
  const float at120 = positionAfterHalfASecond(120);
  // The camera must still be on its way; had it already arrived, the two rates would agree
  // whatever the damping did.
  EXPECT_GT(at30, 5);
  EXPECT_LT(at30, 19);
  EXPECT_NEAR(at30, at120, 1e-3f);
}

TEST_F(VirtualCameraTest, RotationDampingLagsBehindAMovingLookAtTargetAndCatchesUp) {
  Transform* look = MakeTarget("look", {0, 0, 10});
  VirtualCamera* shot = MakeCamera();
  shot->SetLookAt(look);
  shot->SetRotationDamping(0.5f);
  Run(1);
  ExpectNear(shot->transform().forward(), {0, 0, 1});

  look->SetPosition({10, 0, 0});  // a quarter turn to the right
  Run(1);
  const float lag =
      AngleBetween(shot->transform().rotation(), engine::math::LookRotation({1, 0, 0}));
  // The full turn is 90 degrees, so a lag strictly between 1 and 89 shows that the camera has
  // begun to turn but has not finished.
  EXPECT_GT(lag, 1);
  EXPECT_LT(lag, 89);
  // 120 frames are 2 s, four times the damping time.
  Run(120);
  ExpectNear(shot->transform().forward(), {1, 0, 0}, 1e-3f);
}

TEST_F(VirtualCameraTest, ANewTargetEnablingOrSnapPlaceTheCameraAtOnceDespiteDamping) {
  Transform* near = MakeTarget("near", {0, 0, 0});
  Transform* far = MakeTarget("far", {100, 0, 0});
  // The start is 50 units from the first target, so arriving there in one frame can't be the work
  // of damping with a time of 2 s.
  VirtualCamera* shot = MakeCamera({-50, 0, 0});
  shot->SetFollowOffset({0, 0, 0});
  shot->SetPositionDamping({2, 2, 2});
  shot->SetFollow(near);
  Run(1);
  ExpectNear(shot->transform().position(), {0, 0, 0});

  shot->SetFollow(far);
  Run(1);
  ExpectNear(shot->transform().position(), {100, 0, 0});

  // The same target again is no change: the jump of the target is damped...
  far->SetPosition({200, 0, 0});
  shot->SetFollow(far);
  Run(1);
  // The camera was at 100 and the target is now at 200. Short of the midpoint after one frame
  // means that the move was damped.
  EXPECT_LT(shot->transform().position().x, 150);
  // ...unless asked for a cut.
  shot->Snap();
  Run(1);
  ExpectNear(shot->transform().position(), {200, 0, 0});

  far->SetPosition({300, 0, 0});
  // The target has moved 100 units by the time the camera is enabled again. Enabling must drop the
  // damped motion from before, or the camera would drift across that gap.
  shot->SetEnabled(false);
  Run(1);
  shot->SetEnabled(true);
  Run(1);
  ExpectNear(shot->transform().position(), {300, 0, 0});
}

TEST_F(VirtualCameraTest, ADisabledCameraDoesNotMove) {
  Transform* follow = MakeTarget("follow", {0, 0, 0});
  VirtualCamera* shot = MakeCamera({7, 7, 7});
  shot->SetFollow(follow);
  shot->SetEnabled(false);
  Run(2);
  ExpectNear(shot->transform().position(), {7, 7, 7});
  shot->SetEnabled(true);
  // The component is enabled again here, so now it is the inactive object alone that holds the
  // camera still.
  shot->gameObject()->SetActive(false);
  Run(2);
  ExpectNear(shot->transform().position(), {7, 7, 7});
}

TEST_F(VirtualCameraTest, DestroyedTargetsAreDroppedAndTheLastPoseKept) {
  Transform* follow = MakeTarget("follow", {0, 0, 0});
  follow->gameObject()->AddComponent<Mover>();
  GameObject* lookParent = GameObject::Create("look parent");
  lookParent->transform().SetPosition({0, 0, 30});
  Transform* look = MakeTarget("look", {0, 0, 30});
  // Parenting makes the look target die indirectly, through its parent, and the camera must notice
  // that as well as a direct Destroy.
  look->SetParent(&lookParent->transform());

  VirtualCamera* active = MakeCamera();
  active->SetFollow(follow);
  active->SetLookAt(look);
  VirtualCamera* disabled = MakeCamera();
  disabled->SetFollow(follow);
  disabled->SetLookAt(look);
  // Disabled before its first frame, this camera has not yet been placed by its targets. It must
  // also lose its pointers without an update of its own to clear them.
  disabled->SetEnabled(false);
  Run(2);

  engine.scene().Destroy(follow->gameObject());
  engine.scene().Destroy(lookParent);  // the look target goes with its parent
  // The frame comes before the checks so that the destruction has been carried through when the
  // pointers are read.
  Run(1);
  const Vec3 kept = active->transform().position();
  const engine::Quat aim = active->transform().rotation();
  for (VirtualCamera* shot : {active, disabled}) {
    EXPECT_EQ(shot->follow(), nullptr);
    EXPECT_EQ(shot->lookAt(), nullptr);
  }
  // A camera enabled after its targets went away uses none of them.
  disabled->SetEnabled(true);
  Run(3);
  ExpectNear(active->transform().position(), kept);
  EXPECT_LT(AngleBetween(active->transform().rotation(), aim), 1e-3f);
  // Still at its starting point: neither target moved it before it was disabled, and none is left
  // to move it now.
  ExpectNear(disabled->transform().position(), {0, 0, 0});
}

TEST_F(VirtualCameraTest, PriorityAndEnablingStampTheCameraButTheSamePriorityDoesNot) {
  VirtualCamera* shot = MakeCamera();
  const auto enabledStamp = shot->activationStamp();
  EXPECT_GT(enabledStamp, 0u);
  // Setting the priority it already has must leave the stamp alone, while a real change gives a
  // larger one. Stamps are therefore compared by order and not by exact value.
  shot->SetPriority(shot->priority());
  EXPECT_EQ(shot->activationStamp(), enabledStamp);
  shot->SetPriority(3);
  EXPECT_GT(shot->activationStamp(), enabledStamp);
}

TEST_F(VirtualCameraTest, BadValuesFallBackToSafeOnes) {
  engine::LogCapture log;
  VirtualCamera* shot = MakeCamera();
  shot->SetFieldOfView(40);
  // Both 0 and 200 are refused with a log line, and the last good value of 40 stays in place.
  shot->SetFieldOfView(0);
  shot->SetFieldOfView(200);
  EXPECT_FLOAT_EQ(shot->fieldOfView(), 40);
  EXPECT_EQ(log.Count("field of view"), 2);
  shot->SetPositionDamping({-1, NAN, 2});
  // Damping is handled per axis and is not refused as a whole: the negative and the NaN become 0,
  // which means no damping, and the valid 2 is kept.
  ExpectNear(shot->positionDamping(), {0, 0, 2});
  shot->SetRotationDamping(-3);
  EXPECT_FLOAT_EQ(shot->rotationDamping(), 0);
}

TEST_F(VirtualCameraTest, FacesItsLookAtTargetMovedByTheLookAtOffset) {
  Transform* target = MakeTarget("target", {0, 0, 10});
  VirtualCamera* shot = MakeCamera();
  shot->SetLookAt(target);
  shot->SetLookAtOffset({0, -2, 4});
  Run(1);
  // The offset is added to the target, {0, 0, 10} + {0, -2, 4}, and the camera stands at the
  // origin, so the sum is also the direction.
  const Vec3 expected = glm::normalize(Vec3{0, -2, 14});
  ExpectNear(shot->transform().forward(), expected, 1e-4f);
}

// Above its target floor a shot follows and aims as ever; below it, it takes its targets at
// the floor's height: it stops and looks at the point above the sinking target.
TEST_F(VirtualCameraTest, TakesItsTargetsNoLowerThanItsFloor) {
  Transform* follow = MakeTarget("follow", {0, 5, 0});
  Transform* look = MakeTarget("look", {0, 5, 4});
  VirtualCamera* shot = MakeCamera();
  shot->SetFollow(follow);
  shot->SetLookAt(look);
  shot->SetFollowOffset({0, 3, -10});
  shot->SetTargetFloor(1);

  struct Step {
    float targetY;
    float cameraY;
    // With the floor at 1 and a follow offset of 3 up, a target at 1.5 gives a camera at 4.5. A
    // target at -3 counts as 1, so the camera stands at 4 and aims at 1; at -50 nothing changes
    // further.
    float aimedAtY;  // the height the shot looks at, 4 ahead of the target
  } const steps[] = {{5, 8, 5}, {1.5f, 4.5f, 1.5f}, {-3, 4, 1}, {-50, 4, 1}};
  for (const Step& s : steps) {
    follow->SetPosition({0, s.targetY, 0});
    look->SetPosition({0, s.targetY, 4});
    Run(1);
    const Transform& t = shot->transform();
    EXPECT_NEAR(t.position().y, s.cameraY, 1e-4f) << s.targetY;
    // Along its forward axis, the camera meets the height aimed at 14 units on.
    const Vec3 aimed = t.position() + t.forward() * (14.0f / t.forward().z);
    EXPECT_NEAR(aimed.y, s.aimedAtY, 1e-3f) << s.targetY;
  }
}

}  // namespace
