/*
 * Checks how canvas groups combine down the object tree and what alpha they accept. A leaf below
 * two nested groups is asked for its effective alpha, interaction and pointer blocking while the
 * groups' settings vary.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using engine::CanvasGroup;

TEST(CanvasGroupTest, NestedGroupsMultiplyAlphaAndCombineFlags) {
  uitest::UiScene ui;
  CanvasGroup* outer = ui.Menu("menu");
  auto* inner = ui.Stretch("panel", outer->gameObject())->gameObject()->AddComponent<CanvasGroup>();
  engine::GameObject* leaf = ui.Rect("leaf", inner->gameObject(), {0, 0}, {10, 10})->gameObject();

  struct Case {
    const char* name;
    float outerAlpha, innerAlpha;
    bool outerInteractable, innerInteractable;
    bool outerBlocks, innerBlocks;
    bool innerEnabled;
    // Expected at the leaf: the alphas multiply, as in 0.5 * 0.4 = 0.2, while each flag holds only
    // if both enabled groups allow it.
    float alpha;
    bool interactable, blocks;
  };
  const Case cases[] = {
      {"defaults", 1, 1, true, true, true, true, true, 1, true, true},
      {"alphas multiply", 0.5f, 0.4f, true, true, true, true, true, 0.2f, true, true},
      {"outer not interactable", 1, 1, false, true, true, true, true, 1, false, true},
      {"inner not interactable", 1, 1, true, false, true, true, true, 1, false, true},
      {"inner lets pointers through", 1, 1, true, true, true, false, true, 1, true, false},
      {"disabled group has no effect", 1, 0, true, false, true, false, false, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    outer->SetAlpha(c.outerAlpha);
    inner->SetAlpha(c.innerAlpha);
    outer->SetInteractable(c.outerInteractable);
    inner->SetInteractable(c.innerInteractable);
    outer->SetBlocksRaycasts(c.outerBlocks);
    inner->SetBlocksRaycasts(c.innerBlocks);
    // In the last case the inner group has alpha 0 and both flags off, yet the leaf must read as
    // if that group were absent.
    inner->SetEnabled(c.innerEnabled);
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(*leaf), c.alpha, 1e-6f);
    EXPECT_EQ(CanvasGroup::AllowsInteraction(*leaf), c.interactable);
    EXPECT_EQ(CanvasGroup::BlocksRaycasts(*leaf), c.blocks);
    // The group's own object is under its own group too.
    EXPECT_EQ(CanvasGroup::AllowsInteraction(*outer->gameObject()), c.outerInteractable);
  }
}

TEST(CanvasGroupTest, AlphaIsClampedToTheUnitRange) {
  uitest::UiScene ui;
  CanvasGroup* group = ui.Menu("menu");
  const struct {
    // NaN has to become 0. Passing it through would fail the comparison too, since NaN equals
    // nothing.
    float in, out;
  } cases[] = {{-0.5f, 0}, {0.25f, 0.25f}, {1.5f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    group->SetAlpha(c.in);
    EXPECT_EQ(group->alpha(), c.out) << "in " << c.in;
  }
}

}  // namespace
