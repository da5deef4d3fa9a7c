/*
 * Runs fade and move tweens on a small canvas in fixed steps of 1/60 s and compares the element
 * with linear progress worked out by hand. The results are read back from the group, the label and
 * the panel, not from the tweens.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"

namespace {

TEST(UiTweensTest, FadesAndMovesReachTheirTargetsFromWhereTheyStart) {
  uitest::UiScene ui;
  engine::RectTransform* panel = ui.Rect("panel", nullptr, {100, 200}, {300, 300});
  auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
  auto* label = panel->gameObject()->AddComponent<engine::Text>();
  group->SetAlpha(0.2f);

  engine::tween::Fade(*group, 1.0f, 0.5f)->SetEase(engine::Ease::Linear);
  engine::tween::Fade(*label, 0.0f, 0.5f)->SetEase(engine::Ease::Linear)->SetDelay(0.5f);
  engine::tween::AnchorPos(*panel, {100, 300, 5}, 1.0f)->SetEase(engine::Ease::Linear);
  for (int i = 0; i < 15; ++i) ui.engine.Frame(1 / 60.0f);
  // 15 frames are 0.25 s, so alpha is 0.2 + 0.8 × 0.5 = 0.6 and y is 200 + 100 × 0.25 = 225.
  EXPECT_NEAR(group->alpha(), 0.6f, 0.03f);  // half-way from where it started
  EXPECT_FLOAT_EQ(label->alpha(), 1.0f);     // still waiting its delay
  EXPECT_NEAR(panel->anchoredPosition3D().y, 225.0f, 2.0f);
  // 65 frames in all, about 1.08 s, pass the label's end at 0.5 + 0.5 = 1 s.
  for (int i = 0; i < 50; ++i) ui.engine.Frame(1 / 60.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(label->alpha(), 0.0f);
  EXPECT_EQ(panel->anchoredPosition3D(), (engine::Vec3{100, 300, 5}));
}

TEST(UiTweensTest, DestroyingTheElementKillsItsTweens) {
  uitest::UiScene ui;
  engine::RectTransform* panel = ui.Rect("panel", nullptr, {0, 0}, {10, 10});
  auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
  engine::Tween* fade = engine::tween::Fade(*group, 0.0f, 1.0f);
  bool completed = false;
  fade->OnComplete([&] { completed = true; });
  ui.engine.scene().Destroy(panel->gameObject());
  // 1.5 s outlast the 1 s fade, so a tween still alive would have set the flag.
  for (int i = 0; i < 90; ++i) ui.engine.Frame(1 / 60.0f);
  EXPECT_FALSE(completed);
}

}  // namespace
