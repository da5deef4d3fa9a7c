/*
 * Follows a floating text from its creation through its animation and back into the object pool.
 * FloatingText takes an object from the pool, places it under the MenuManager and animates scale,
 * position and alpha; when its time is up the object returns to the pool for the next text. The
 * fixture registers the template, starts the services and the pool, and builds a canvas with a
 * menu manager. Time is stepped in sixteenths of a second, so each phase ends on a known frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameServices.h"
#include "game/core/ObjectPool.h"
#include "game/core/ServiceLocator.h"
#include "game/menus/MenuManager.h"
#include "game/services/FloatingText.h"
#include "game/services/TextMeshFloatingText.h"
#include "support/GameEngine.h"

namespace {

using engine::Vec3;

// Sixteen frames a second: 0.5 s and 1 s fall exactly on frame boundaries.
constexpr float kFrame = 1 / 16.0f;
// Frames in half a second and in a second: 8 / 16 = 0.5 and 16 / 16 = 1.
constexpr int kHalf = 8;
constexpr int kWhole = 16;

const Vec3 kPos{100, 200, 0};
const Vec3 kScale{2, 2, 2};
const Vec3 kTranslation{0, 300, 0};
const engine::Color kRed{1, 0, 0, 1};

class FloatingTextTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::RegisterTemplate("TextFloatingText", [] {
      auto root = engine::GameObject::MakeDetached("TextFloatingText");
      root->AddComponent<engine::RectTransform>();
      auto* text = root->AddComponent<engine::Text>();
      // Links the component to the text on the same object; it is a plain pointer that has to be
      // set by hand.
      root->AddComponent<game::TextMeshFloatingText>()->text = text;
      return root;
    });
    game::GameServices::Initialize();
    game::ObjectPool::GetInstance().Init();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // The menu manager is the parent under which shown texts are placed; without one, Create
    // returns null.
    manager_ = canvas->AddComponent<game::MenuManager>();
  }

  game::FloatingText& floating() { return game::ServiceLocator::GetService<game::FloatingText>(); }
  engine::GameObject* Create(float timeOnScreen = 1) {
    return floating().Create("Great", timeOnScreen, kPos, kScale, kTranslation, kRed, 48);
  }
  static engine::Text* TextOf(engine::GameObject* go) { return go->GetComponent<engine::Text>(); }
  static engine::RectTransform* RectOf(engine::GameObject* go) {
    return go->GetComponent<engine::RectTransform>();
  }
  // All three signs are needed: the object is inactive, hangs under the pool's own object and is
  // on the free list. The list is optional and is tested before use.
  static bool InPool(engine::GameObject* go) {
    const game::ObjectPool& pool = game::ObjectPool::GetInstance();
    const auto& free = pool.Find("TextFloatingText")->freeList();
    return !go->activeSelf() && go->parent() == pool.parent()->gameObject() && free &&
           std::find(free->begin(), free->end(), go) != free->end();
  }

  testing_support::GameEngine engine_;
  game::MenuManager* manager_ = nullptr;
};

TEST_F(FloatingTextTest, IsShownUnderTheMenuManagerWithItsTextSizeAndColour) {
  engine::GameObject* go = Create();
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(go->parent(), manager_->gameObject());
  EXPECT_EQ(TextOf(go)->text(), "Great");
  EXPECT_FLOAT_EQ(TextOf(go)->fontSize(), 48);
  EXPECT_EQ(TextOf(go)->color(), kRed);
  EXPECT_EQ(RectOf(go)->anchoredPosition(), engine::Vec2(100, 200));
  EXPECT_EQ(go->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(FloatingTextTest, StaysVisibleForHalfItsTimeFadesDuringTheRestAndGoesBackToThePool) {
  engine::GameObject* go = Create();
  ASSERT_NE(go, nullptr);
  float lastAlpha = 1;
  float lastY = kPos.y;
  float lastScale = 1;
  // Stops one frame short of the full second, because on the 16th frame the object goes back to
  // the pool and its scale is reset.
  for (int frame = 1; frame < kWhole; ++frame) {
    SCOPED_TRACE(frame);
    engine_.Frame(kFrame);
    const float alpha = TextOf(go)->alpha();
    // Frame 8 falls exactly on half the time and still shows full alpha; frame 9 is the first to
    // be fainter.
    if (frame <= kHalf) {
      EXPECT_EQ(alpha, 1.0f);
    } else {
      EXPECT_GT(alpha, 0.0f);
      EXPECT_LT(alpha, lastAlpha);
    }
    lastAlpha = alpha;
    // Growing and drifting the whole time.
    const float y = RectOf(go)->anchoredPosition().y;
    EXPECT_GT(y, lastY);
    EXPECT_LT(y, kPos.y + kTranslation.y);
    lastY = y;
    const float scale = go->transform().localScale().x;
    EXPECT_GT(scale, lastScale);
    EXPECT_LT(scale, kScale.x);
    lastScale = scale;
    EXPECT_FALSE(InPool(go));
  }
  engine_.Frame(kFrame);
  // The alpha is left at 0 when the object is pooled, so the next use has to set it again.
  EXPECT_EQ(TextOf(go)->alpha(), 0.0f);
  EXPECT_TRUE(InPool(go));
  EXPECT_EQ(go->transform().localScale(), Vec3(1, 1, 1)) << "the pool resets what it takes back";
}

TEST_F(FloatingTextTest, WithTheGameStoppedItStillDriftsAndGoesBackButDoesNotFade) {
  // Scale and drift run on regardless of the time scale, while the fade follows it and stands
  // still.
  engine::Time::SetTimeScale(0);
  engine::GameObject* go = Create();
  ASSERT_NE(go, nullptr);
  for (int frame = 1; frame < kWhole; ++frame) engine_.Frame(kFrame);
  // After 15 of 16 frames a steady rate would still be about 0.06 short in scale and 19 units
  // short in height. These tighter limits hold because the motion slows towards its end.
  EXPECT_NEAR(go->transform().localScale().x, kScale.x, 0.02f);
  EXPECT_NEAR(RectOf(go)->anchoredPosition().y, kPos.y + kTranslation.y, 2.0f);
  EXPECT_EQ(TextOf(go)->alpha(), 1.0f);
  engine_.Frame(kFrame);
  EXPECT_TRUE(InPool(go));

  // The fade that never ran must not reach the object later, nor its next use.
  engine::Time::SetTimeScale(1);
  // A full second at normal speed, in which a leftover fade would show on the pooled object.
  for (int frame = 0; frame < kWhole; ++frame) engine_.Frame(kFrame);
  EXPECT_EQ(TextOf(go)->alpha(), 1.0f);
  engine::GameObject* again =
      floating().Create("Perfect", 2, kPos, kScale, kTranslation, engine::Color{0, 1, 0, 1}, 30);
  ASSERT_EQ(again, go) << "the pool hands the same object out again";
  // Half of the two seconds, so the new text's own fade has not begun and any loss of alpha would
  // come from the old one.
  for (int frame = 0; frame < kWhole; ++frame) engine_.Frame(kFrame);  // 1 s of 2
  EXPECT_EQ(TextOf(go)->alpha(), 1.0f);
  EXPECT_EQ(TextOf(go)->text(), "Perfect");
}

TEST_F(FloatingTextTest, TextsOnScreenAtOnceAreSeparateObjects) {
  engine::GameObject* first = Create();
  engine_.Frame(kFrame);
  engine::GameObject* second = Create(0.5f);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // The second text ends after these 8 frames; the first has then had 9 of its 16 and is still on
  // screen.
  for (int frame = 0; frame < kHalf; ++frame) engine_.Frame(kFrame);
  EXPECT_TRUE(InPool(second));
  EXPECT_FALSE(InPool(first));
  EXPECT_EQ(Create(), second) << "the last one given back is handed out first";
}

// Stands outside the fixture, whose SetUp would create the menu manager that has to be absent
// here.
TEST(FloatingTextWithoutUiTest, WithNowhereToShowItTheTextStaysInThePool) {
  testing_support::GameEngine engine;
  engine::Resources::RegisterTemplate("TextFloatingText", [] {
    auto root = engine::GameObject::MakeDetached("TextFloatingText");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<game::TextMeshFloatingText>();
    return root;
  });
  game::GameServices::Initialize();
  game::ObjectPool::GetInstance().Init();
  auto& floating = game::ServiceLocator::GetService<game::FloatingText>();

  engine::LogCapture capture;
  EXPECT_EQ(floating.Create("Good", 1, kPos, kScale, kTranslation, kRed, 40), nullptr);
  EXPECT_TRUE(capture.Contains("no MenuManager"));
  const auto& free = game::ObjectPool::GetInstance().Find("TextFloatingText")->freeList();
  ASSERT_TRUE(free.has_value());
  // The one object is on the free list and inactive, so the failed call did not leave it in use.
  ASSERT_EQ(free->size(), 1u);
  EXPECT_FALSE(free->front()->activeSelf());
}

}  // namespace
