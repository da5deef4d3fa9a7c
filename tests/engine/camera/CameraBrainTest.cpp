#include <gtest/gtest.h>

#include <vector>

#include "CameraFixture.h"
#include "engine/camera/CameraBrain.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

using camera_test::AngleBetween;
using camera_test::CameraFixture;
using camera_test::ExpectNear;
using engine::GameObject;
using engine::Vec3;
using engine::VirtualCamera;

class CameraBrainTest : public CameraFixture {};

TEST_F(CameraBrainTest, ShowsTheEnabledCameraOfTheHighestPriority) {
  struct Case {
    const char* what;
    std::vector<int> priorities;
    std::vector<bool> enabled;
    int expected;
  };
  const std::vector<Case> cases = {
      {"highest in the middle", {1, 10, 5}, {true, true, true}, 1},
      {"negative priorities", {-3, -1, -2}, {true, true, true}, 1},
      {"the highest is disabled", {1, 10, 5}, {true, false, true}, 2},
      {"only one enabled", {50, 10, 5}, {false, false, true}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<VirtualCamera*> shots;
    for (std::size_t i = 0; i < c.priorities.size(); ++i) {
      VirtualCamera* shot = MakeShot("shot", {float(i) * 10, 0, 0}, c.priorities[i]);
      shot->SetEnabled(c.enabled[i]);
      shots.push_back(shot);
    }
    brain->SetBlendTime(0);
    engine.Frame(0.01f);
    EXPECT_EQ(brain->activeVirtualCamera(), shots[c.expected]);
    ExpectNear(shownPosition(), {float(c.expected) * 10, 0, 0});
    for (VirtualCamera* shot : shots) engine.scene().Destroy(shot->gameObject());
    engine.Frame(0.01f);
  }
}

TEST_F(CameraBrainTest, TiesGoToTheCameraRaisedOrEnabledMostRecently) {
  brain->SetBlendTime(0);
  VirtualCamera* a = MakeShot("a", {1, 0, 0}, 10);
  VirtualCamera* b = MakeShot("b", {2, 0, 0}, 10);
  engine.Frame(0.01f);
  EXPECT_EQ(brain->activeVirtualCamera(), b);  // enabled after a

  a->SetPriority(1);
  a->SetPriority(10);
  engine.Frame(0.01f);
  EXPECT_EQ(brain->activeVirtualCamera(), a);

  b->SetPriority(10);  // the same value again: not a raise
  engine.Frame(0.01f);
  EXPECT_EQ(brain->activeVirtualCamera(), a);

  b->SetEnabled(false);
  b->SetEnabled(true);
  engine.Frame(0.01f);
  EXPECT_EQ(brain->activeVirtualCamera(), b);

  b->gameObject()->SetActive(false);
  engine.Frame(0.01f);
  EXPECT_EQ(brain->activeVirtualCamera(), a);
  ExpectNear(shownPosition(), {1, 0, 0});
}

// The game's own switch: the start shot at 10 and the game shot at 1, then the other way.
class CameraBrainBlendTest : public CameraFixture {
 protected:
  CameraBrainBlendTest() {
    brain->SetBlendTime(1.2f);
    start = MakeShot("start", {0, 2, 0}, 10, {0, 0, 0}, 40);
    game = MakeShot("game", {12, 2, 0}, 1, {0, 90, 0}, 60);
    engine.Frame(0.01f);
  }
  void Switch() {
    start->SetPriority(1);
    game->SetPriority(10);
    engine.Frame(0.01f);  // the frame of the change still shows the start shot
  }

  VirtualCamera* start = nullptr;
  VirtualCamera* game = nullptr;
};

TEST_F(CameraBrainBlendTest, SwitchingPrioritiesBlendsWithEaseInOutAndEndsExactly) {
  ASSERT_EQ(brain->activeVirtualCamera(), start);
  ExpectNear(shownPosition(), {0, 2, 0});
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 40);

  Switch();
  EXPECT_EQ(brain->activeVirtualCamera(), game);
  EXPECT_TRUE(brain->isBlending());
  ExpectNear(shownPosition(), {0, 2, 0});

  struct Checkpoint {
    float seconds;  // since the change
    float eased;    // share of the way from start to game
  };
  // 3t² − 2t³: slower than a straight line in the first half, faster in the second.
  const std::vector<Checkpoint> checkpoints = {{0.3f, 0.15625f}, {0.6f, 0.5f}, {0.9f, 0.84375f}};
  float elapsed = 0;
  for (const Checkpoint& point : checkpoints) {
    SCOPED_TRACE(point.seconds);
    Run(point.seconds - elapsed);
    elapsed = point.seconds;
    EXPECT_TRUE(brain->isBlending());
    EXPECT_NEAR(brain->blendProgress(), point.seconds / 1.2f, 1e-3f);
    ExpectNear(shownPosition(), {12 * point.eased, 2, 0}, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView(), 40 + 20 * point.eased, 1e-3f);
    EXPECT_NEAR(mainObject->transform().eulerAngles().y, 90 * point.eased, 0.05f);
  }

  Run(1.2f - elapsed);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_EQ(mainObject->transform().position(), game->transform().position());
  EXPECT_LT(AngleBetween(mainObject->transform().rotation(), game->transform().rotation()), 1e-3f);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60);
}

TEST_F(CameraBrainBlendTest, AnInterruptedBlendStartsFromThePoseItReached) {
  VirtualCamera* win = MakeShot("win", {0, 20, 0}, 1, {0, 0, 0}, 80);
  Switch();
  Run(0.6f);  // half-way to the game shot
  const engine::CameraPose reached = brain->pose();
  ExpectNear(reached.position, {6, 2, 0}, 1e-3f);

  game->SetPriority(1);
  win->SetPriority(10);
  engine.Frame(0.01f);  // no jump on the frame of the change
  ExpectNear(shownPosition(), reached.position, 1e-3f);

  // Moving the start shot now changes nothing: the new blend starts from a frozen pose.
  start->transform().SetPosition({-100, 0, 0});
  Run(0.6f);
  ExpectNear(shownPosition(), (reached.position + Vec3{0, 20, 0}) * 0.5f, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView(), (reached.fieldOfView + 80) * 0.5f, 1e-3f);
  Run(0.6f);
  ExpectNear(shownPosition(), {0, 20, 0});
}

TEST_F(CameraBrainBlendTest, TheBlendFollowsTheOldShotWhileItIsEnabled) {
  Switch();
  Run(0.6f);
  start->transform().SetPosition({0, 2, -10});  // the start shot keeps moving
  engine.Frame(0.0f);                           // the same time: only the old shot moved
  ExpectNear(shownPosition(), {6, 2, -5}, 1e-3f);
}

TEST_F(CameraBrainBlendTest, AZeroBlendTimeCuts) {
  brain->SetBlendTime(0);
  Switch();
  EXPECT_FALSE(brain->isBlending());
  ExpectNear(shownPosition(), {12, 2, 0});
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60);
}

TEST_F(CameraBrainBlendTest, ACutShowsTheLiveShotAtOnceAndOnlyOnce) {
  // During a blend, and for a change of camera: either way the next frame is the live shot.
  Switch();
  Run(0.3f);
  ASSERT_TRUE(brain->isBlending());
  brain->Cut();
  engine.Frame(0.01f);
  EXPECT_FALSE(brain->isBlending());
  ExpectNear(shownPosition(), {12, 2, 0});

  game->SetPriority(1);
  start->SetPriority(10);
  brain->Cut();
  engine.Frame(0.01f);
  EXPECT_EQ(brain->activeVirtualCamera(), start);
  ExpectNear(shownPosition(), {0, 2, 0});
  // The cut was used up: the next change blends again.
  Switch();
  EXPECT_TRUE(brain->isBlending());
}

TEST_F(CameraBrainBlendTest, TheBlendRunsOnGameTime) {
  Switch();
  engine::Time::SetTimeScale(0);
  Run(1.0f);
  EXPECT_TRUE(brain->isBlending());
  ExpectNear(shownPosition(), {0, 2, 0});
  engine::Time::SetTimeScale(2);
  Run(0.3f);  // 0.6 s of game time
  ExpectNear(shownPosition(), {6, 2, 0}, 1e-3f);
}

TEST_F(CameraBrainBlendTest, DestroyedShotsLeaveTheBlendOnItsLastPose) {
  VirtualCamera* win = MakeShot("win", {0, 20, 0}, 1);
  Switch();
  Run(0.3f);
  // The old shot goes: the blend goes on from where that shot last stood.
  engine.scene().Destroy(start->gameObject());
  Run(0.3f);
  ExpectNear(shownPosition(), {6, 2, 0}, 1e-3f);

  // The live shot goes (it stops counting as soon as it is destroyed, before it is swept):
  // the next one blends in from the pose on screen, without a jump.
  const engine::CameraPose reached = brain->pose();
  engine.scene().Destroy(game->gameObject());
  engine.Frame(0.01f);
  EXPECT_EQ(brain->activeVirtualCamera(), win);
  EXPECT_TRUE(brain->isBlending());
  ExpectNear(shownPosition(), reached.position, 1e-3f);
  Run(0.6f);
  ExpectNear(shownPosition(), (reached.position + Vec3{0, 20, 0}) * 0.5f, 1e-3f);
  Run(0.6f);
  ExpectNear(shownPosition(), {0, 20, 0});
}

TEST_F(CameraBrainTest, WithoutAnyEnabledShotThePictureStaysPut) {
  mainObject->transform().SetPosition({3, 3, 3});
  engine.Frame(0.01f);
  ExpectNear(shownPosition(), {3, 3, 3});
  EXPECT_EQ(brain->activeVirtualCamera(), nullptr);

  VirtualCamera* shot = MakeShot("shot", {9, 0, 0}, 10);
  engine.Frame(0.01f);
  ExpectNear(shownPosition(), {9, 0, 0});  // the first shot is a cut
  shot->SetEnabled(false);
  Run(0.5f);
  ExpectNear(shownPosition(), {9, 0, 0});
}

// Moves a shot in LateUpdate: the brain must show where it ended up in the same frame.
struct LateMover : engine::Component {
  void LateUpdate() override { transform().Translate({1, 0, 0}, engine::Space::World); }
};

TEST_F(CameraBrainTest, ShowsTheShotAfterTheComponentsLateUpdate) {
  brain->SetBlendTime(0);
  engine::GameObject* target = engine::GameObject::Create("target");
  target->AddComponent<LateMover>();
  VirtualCamera* shot = MakeShot("shot", {0, 0, 0}, 10);
  shot->SetFollow(&target->transform());
  shot->SetFollowOffset({0, 1, -4});
  for (int i = 1; i <= 3; ++i) {
    engine.Frame(0.01f);
    ExpectNear(shownPosition(), {float(i), 1, -4});
  }
}

TEST_F(CameraBrainTest, KeepsDrivingTheTransformWhenItsCameraIsDestroyed) {
  brain->SetBlendTime(0);
  MakeShot("shot", {5, 0, 0}, 10);
  engine.Frame(0.01f);
  engine.scene().Destroy(camera);
  engine.Frame(0.01f);
  MakeShot("other", {0, 7, 0}, 20);
  engine.Frame(0.01f);
  ExpectNear(shownPosition(), {0, 7, 0});
}

}  // namespace
