/*
 * Drives an animator with triggers and time and checks what its poses do to a child transform. A
 * trigger selects a state by its own name or through a transition, each layer keeps its own
 * current state, and the pose functions of those states set single channels that are then faded
 * and written to the child. Time advances either by whole engine frames or by Evaluate with an
 * explicit step, which lets the fade tests land on exact fractions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/support/EngineWith.h"

namespace {

using TestEngine = testing_support::EngineWith<engine::RenderRegistry>;

using engine::AnimationPose;
using engine::Animator;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

using Triggers = std::vector<std::string>;

// A brush-like object: the animator on the root, poses moving a child "Body".
class AnimatorTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = GameObject::Create("Brush");
    body_ = &GameObject::Create("Body", &root_->transform())->transform();
    body_->SetLocalPosition({0, 0.5f, 0});
    animator_ = root_->AddComponent<Animator>();
  }

  // A state that holds the body at x.
  Animator::PoseFunction HoldX(float x) {
    // Time is ignored, so any change in x during a test comes from fading alone. The y of 0.5
    // repeats the resting height from SetUp. The lambda reads `body_` through the fixture each
    // time it runs.
    return [this, x](float, AnimationPose& pose) { pose.SetLocalPosition(*body_, {x, 0.5f, 0}); };
  }

  TestEngine engine_;
  GameObject* root_ = nullptr;
  Transform* body_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, TriggersSwitchStatesAndAreAllRecorded) {
  animator_->AddState("Idle");
  animator_->AddState("Run");
  animator_->AddState("Pose1");
  EXPECT_EQ(animator_->currentState(), "Idle") << "the first state is where a layer starts";

  animator_->SetTrigger("Run");
  EXPECT_EQ(animator_->currentState(), "Run");
  animator_->SetTrigger("Dance");  // no such state: recorded, nothing else
  EXPECT_EQ(animator_->currentState(), "Run");
  animator_->SetTrigger("Pose1");
  animator_->SetTrigger("Idle");
  EXPECT_EQ(animator_->currentState(), "Idle");
  EXPECT_EQ(animator_->triggerHistory(), (Triggers{"Run", "Dance", "Pose1", "Idle"}));
  animator_->ClearTriggerHistory();
  EXPECT_TRUE(animator_->triggerHistory().empty());
}

TEST_F(AnimatorTest, TransitionsMapTriggersOntoOtherStates) {
  // The last argument is the layer, and the empty braces give a state without a pose function.
  animator_->AddState("Upright", {}, 1);
  animator_->AddState("Tilted", {}, 1);
  animator_->AddTransition("Tilt", "Tilted");
  animator_->AddTransition("Reset", "Upright");
  animator_->SetTrigger("Tilt");
  EXPECT_EQ(animator_->currentState(1), "Tilted");
  animator_->SetTrigger("Reset");
  EXPECT_EQ(animator_->currentState(1), "Upright");
  EXPECT_EQ(animator_->currentState(0), "") << "layer 0 has no states";
}

TEST_F(AnimatorTest, PoseFunctionsAnimateChildrenEveryFrameWithTimeInState) {
  // Without a fade the pose applies in full from the first frame; a blend would not match the
  // plain sine below.
  animator_->SetCrossFadeSeconds(0);
  animator_->AddState("Idle");
  animator_->AddState("Run", [this](float t, AnimationPose& pose) {
    pose.SetLocalPosition(*body_, {0, 0.5f + 0.1f * std::sin(t * 10), 0});
  });
  engine_.Frame(1 / 60.0f);
  EXPECT_FLOAT_EQ(body_->localPosition().y, 0.5f) << "Idle has no pose";

  animator_->SetTrigger("Run");
  // Counting starts at 1 because the trigger comes before the frame, so the state's time is
  // already 1/60 s after the first one. Thirty frames make the 0.5 s checked at the end.
  for (int frame = 1; frame <= 30; ++frame) {
    engine_.Frame(1 / 60.0f);
    const float t = animator_->stateTime();
    EXPECT_NEAR(t, frame / 60.0f, 1e-4f);
    EXPECT_NEAR(body_->localPosition().y, 0.5f + 0.1f * std::sin(t * 10), 1e-5f);
  }
  // Triggering the state it is in does not restart it.
  animator_->SetTrigger("Run");
  EXPECT_NEAR(animator_->stateTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, SwitchingCrossFadesFromTheOldPoseToTheNew) {
  animator_->SetCrossFadeSeconds(0.2f);
  animator_->AddState("Left", HoldX(-1));
  animator_->AddState("Right", HoldX(1));
  // The starting state is not faded in: x is -1 in full after 0.1 s, although a fade takes 0.2 s.
  animator_->Evaluate(0.1f);
  EXPECT_FLOAT_EQ(body_->localPosition().x, -1);

  animator_->SetTrigger("Right");
  struct Step {
    // The fade is linear over 0.2 s: after 0.05 s a quarter of the way from -1 to 1 gives -0.5,
    // after 0.1 s half gives 0, and after 0.2 s it is complete. The last step shows that x then
    // holds at 1.
    float dt, x;
  } steps[] = {{0.05f, -0.5f}, {0.05f, 0.0f}, {0.1f, 1.0f}, {0.1f, 1.0f}};
  for (const Step& s : steps) {
    animator_->Evaluate(s.dt);
    EXPECT_NEAR(body_->localPosition().x, s.x, 1e-5f);
  }
}

TEST_F(AnimatorTest, ASwitchInTheMiddleOfAFadeCarriesOnFromWhereItWas) {
  animator_->SetCrossFadeSeconds(0.2f);
  animator_->AddState("Left", HoldX(-1));
  animator_->AddState("Right", HoldX(1));
  animator_->AddState("Centre", HoldX(0));
  animator_->Evaluate(0.1f);
  animator_->SetTrigger("Right");
  animator_->Evaluate(0.15f);  // three quarters of the way: x = 0.5
  ASSERT_NEAR(body_->localPosition().x, 0.5f, 1e-5f);
  animator_->SetTrigger("Left");
  // A step of zero shows the new fade at its very start, before any time has moved it.
  animator_->Evaluate(0.0f);
  EXPECT_NEAR(body_->localPosition().x, 0.5f, 1e-5f) << "no jump at the switch";
  animator_->Evaluate(0.1f);
  // Half of the new fade, from 0.5 towards -1: 0.5 - 1.5 * 0.5 = -0.25. Starting from the full
  // "Right" pose would give 0 instead.
  EXPECT_NEAR(body_->localPosition().x, -0.25f, 1e-5f);
  animator_->Evaluate(0.1f);
  EXPECT_NEAR(body_->localPosition().x, -1.0f, 1e-5f);
}

TEST_F(AnimatorTest, ChannelsNoPoseSetsAreLeftToTheGame) {
  animator_->SetCrossFadeSeconds(0.1f);
  animator_->AddState("Idle");
  animator_->AddState("Tilt", [this](float, AnimationPose& pose) {
    pose.SetLocalEulerAngles(*body_, {0, 0, 30});
  });
  // The game moves the body; the tilt only owns its rotation.
  animator_->SetTrigger("Tilt");
  animator_->Evaluate(0.2f);
  // Set between two evaluations, so an animator that wrote position as well would overwrite it in
  // the next one.
  body_->SetLocalPosition({0, 2, 0});
  animator_->Evaluate(0.1f);
  EXPECT_NEAR(body_->localEulerAngles().z, 30, 1e-3f);
  EXPECT_FLOAT_EQ(body_->localPosition().y, 2);

  // Leaving the tilt fades its rotation back to where it rested, then lets go of it.
  animator_->SetTrigger("Idle");
  animator_->Evaluate(0.05f);
  // Half of the 0.1 s fade has passed, so 30 degrees has gone halfway to the resting 0.
  EXPECT_NEAR(body_->localEulerAngles().z, 15, 1e-2f);
  animator_->Evaluate(0.05f);
  EXPECT_NEAR(glm::angle(body_->localRotation()), 0, 1e-4f);
  // The fade back is over, so a rotation set now has to survive the next evaluation.
  body_->SetLocalEulerAngles({0, 90, 0});
  animator_->Evaluate(0.1f);
  EXPECT_NEAR(body_->localEulerAngles().y, 90, 1e-3f);
}

TEST_F(AnimatorTest, HigherLayersApplyOverLowerOnes) {
  animator_->SetCrossFadeSeconds(0);
  animator_->AddState("Run", HoldX(1));
  // Being added first, this state is where layer 1 starts, so the tilt has no effect until it is
  // triggered.
  animator_->AddState("Upright", {}, 1);
  animator_->AddState(
      "Tilted",
      [this](float, AnimationPose& pose) {
        pose.SetLocalEulerAngles(*body_, {20, 0, 0});
        pose.SetLocalScale(*body_, {1, 0.5f, 1});
      },
      1);
  // The only state of layer 2 is current from the start and needs no trigger.
  animator_->AddState(
      "Squashed",
      [this](float, AnimationPose& pose) {
        pose.SetLocalScale(*body_, {2, 2, 2});
      },
      2);
  animator_->SetTrigger("Tilted");
  animator_->Evaluate(0.1f);
  EXPECT_FLOAT_EQ(body_->localPosition().x, 1) << "the run layer still moves the body";
  EXPECT_NEAR(body_->localEulerAngles().x, 20, 1e-3f);
  EXPECT_FLOAT_EQ(body_->localScale().x, 2) << "layer 2 wins the scale";
  // The higher layer replaces the scale rather than multiplying it: 0.5 times 2 would give 1. The
  // tilt's rotation survives because layer 2 does not set that channel.
  EXPECT_FLOAT_EQ(body_->localScale().y, 2);
}

}  // namespace
