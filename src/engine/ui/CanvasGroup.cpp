/*
 * Combines the enabled canvas groups from an object up to its root: alphas are multiplied, while
 * one refusal is enough to stop interaction or raycasts. With no group the results are 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

template <typename F>
void ForEachGroupAbove(const GameObject& object, F&& visit) {
  for (const GameObject* go = &object; go != nullptr; go = go->parent()) {
    const CanvasGroup* group = go->GetComponent<CanvasGroup>();
    if (group != nullptr && group->enabled()) visit(*group);
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
  // NaN would slip through std::clamp and spoil the product of every object below.
  alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  // Nested groups of 0.5 and 0.5 give 0.25.
  ForEachGroupAbove(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroupAbove(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable(); });
  return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
  bool blocks = true;
  ForEachGroupAbove(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts(); });
  return blocks;
}

}  // namespace engine
