/*
 * Checks the fade of a canvas group's alpha frame by frame, and when the group takes clicks and
 * the callback runs. Show starts at alpha 0 and opens the group only at its end, while Close shuts
 * it at once and leaves it shut. The fixture uses linear easing and durations of whole frames, 4
 * to show and 8 to close, so the alpha after any frame can be worked out.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameServices.h"
#include "game/menus/MenuAnimationController.h"
#include "support/GameEngine.h"

namespace {

using game::MenuAnimationController;

// A sixteenth is exact in binary, so 4 frames add up to exactly 0.25 s and no rounding moves the
// end of a fade to another frame.
constexpr float kFrame = 1 / 16.0f;

class MenuAnimationControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    game::GameServices::Initialize();
    engine::GameObject* go = engine::GameObject::Create("Menu");
    // The group must be there before the controller, which looks for it when it is added.
    group = go->AddComponent<engine::CanvasGroup>();
    fade = go->AddComponent<MenuAnimationController>();
    fade->showAnimationDuration = 0.25f;
    fade->closeAnimationDuration = 0.5f;
    fade->showTweenType = engine::Ease::Linear;
    fade->closeTweenType = engine::Ease::Linear;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }

  testing_support::GameEngine engine;
  engine::CanvasGroup* group = nullptr;
  MenuAnimationController* fade = nullptr;
};

TEST_F(MenuAnimationControllerTest, TakesItsGroupWhenCreatedAndClosesItToClicks) {
  EXPECT_EQ(fade->canvasGroup(), group);
  EXPECT_FALSE(group->interactable());
}

TEST_F(MenuAnimationControllerTest, ShowFadesInThenRunsItsCallbackAndOpensTheGroup) {
  bool interactableInCallback = true;
  int calls = 0;
  fade->Show([&] {
    ++calls;
    interactableInCallback = group->interactable();
  });
  EXPECT_EQ(group->alpha(), 0.0f);
  Frames(2);
  // 2 of 4 frames have passed, so half the alpha is reached.
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  EXPECT_FALSE(group->interactable());
  EXPECT_EQ(calls, 0);
  Frames(2);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(interactableInCallback) << "the callback runs before the group opens";
  EXPECT_TRUE(group->interactable());
}

TEST_F(MenuAnimationControllerTest, CloseShutsTheGroupAtOnceAndFadesFromFullToNothing) {
  fade->Show(nullptr);
  Frames(4);
  ASSERT_TRUE(group->interactable());

  int calls = 0;
  fade->Close([&] { ++calls; });
  EXPECT_FALSE(group->interactable());
  EXPECT_EQ(group->alpha(), 0.0f);
  Frames(1);
  // The fade counts down from 1 over 8 frames, so the first one gives 1 - 1/8 = 0.875.
  EXPECT_FLOAT_EQ(group->alpha(), 0.875f);
  Frames(7);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(group->interactable());
}

TEST_F(MenuAnimationControllerTest, AFadeInOvertakenByAFadeOutDoesNotOpenTheGroup) {
  fade->Show(nullptr);
  Frames(2);
  fade->Close(nullptr);
  Frames(2);  // the fade-in's end has passed
  EXPECT_FALSE(group->interactable());
  // Closing starts from 1 and not from the 0.5 the fade-in had reached: 1 - 2/8 = 0.75.
  EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
  Frames(6);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_FALSE(group->interactable());
}

TEST(MenuAnimationControllerAloneTest, WithoutACanvasGroupItSaysSoAndFadesNothing) {
  testing_support::GameEngine engine;
  game::GameServices::Initialize();
  // The capture has to exist before the controller, because the message is logged while the
  // component is added.
  engine::LogCapture capture;
  auto* fade = engine::GameObject::Create("Bare")->AddComponent<MenuAnimationController>();
  EXPECT_TRUE(capture.Contains("has no CanvasGroup"));
  bool done = false;
  fade->Show([&] { done = true; });
  // This controller keeps its default durations, so these 0.25 s have to cover the default show
  // duration.
  for (int i = 0; i < 4; ++i) engine.Frame(kFrame);
  EXPECT_TRUE(done) << "the callback still runs at the end of the fade";
}

}  // namespace
