/*
 * Runs each fade as a real-time tween whose updates carry the number the fade got when it started.
 * Show and Close both advance animation_, so an older tween is not cancelled: its updates simply
 * stop matching and are dropped. Both go through Group first, which makes them usable before
 * Awake. Without a canvas group the tweens are still started, so completion callbacks do not
 * depend on one.
 */
#include "game/menus/MenuAnimationController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Mono.h"
#include "game/core/ServiceLocator.h"

namespace game {

void MenuAnimationController::Awake() { Group(); }

engine::CanvasGroup* MenuAnimationController::Group() {
  // The flag is separate from the pointer so that a failed lookup also counts as done: a missing
  // group is searched for and logged once, not at every fade.
  if (!fetched_) {
    fetched_ = true;
    canvasGroup_ = gameObject()->GetComponent<engine::CanvasGroup>();
    if (canvasGroup_ == nullptr) {
      engine::Log::Warning("MenuAnimationController on " + gameObject()->name() +
                           " has no CanvasGroup on its object; its fades do nothing");
    } else {
      // Happens only on the first fetch, so an Awake that comes after Show cannot close a group
      // the fade-in has opened.
      canvasGroup_->SetInteractable(false);
    }
  }
  return canvasGroup_;
}

void MenuAnimationController::OnAlphaChanged(float value) {
  if (canvasGroup_ != nullptr) canvasGroup_->SetAlpha(value);  // quiet: missing one was logged
}

void MenuAnimationController::Show(OnAnimationComplete onComplete) {
  engine::CanvasGroup* group = Group();
  // Clears whatever alpha an interrupted fade left, before the new tween's first update.
  if (group != nullptr) group->SetAlpha(0);  // quiet: missing one was logged
  // If this fade gets 1 and a Close during it gets 2, the lambdas holding 1 no longer match from
  // then on.
  const std::uint64_t id = ++animation_;
  engine::Tween* tween = engine::tween::Value(gameObject(), 0.0f, 1.0f, showAnimationDuration,
                                              [this, id](float value) {
                                                if (id == animation_) OnAlphaChanged(value);
                                              })
                             ->SetEase(showTweenType)
                             ->SetRealTime();
  // This wrapper is never empty, so the group is opened even after Show(nullptr), which is how
  // Menu calls it.
  CompleteAnimation(tween, [this, id, onComplete = std::move(onComplete)] {
    // Runs before the check below, so a callback that itself calls Close advances animation_ and
    // the group stays closed to clicks.
    if (onComplete) onComplete();
    // A fade-out that started since then keeps the group closed to clicks.
    if (id == animation_ && canvasGroup_ != nullptr) canvasGroup_->SetInteractable(true);
  });
}

void MenuAnimationController::Close(OnAnimationComplete onComplete) {
  engine::CanvasGroup* group = Group();
  if (group != nullptr) {
    group->SetInteractable(false);
    group->SetAlpha(0);
  }
  const std::uint64_t id = ++animation_;
  // The first update puts the alpha back near 1 and the fade takes it to 0.
  engine::Tween* tween = engine::tween::Value(gameObject(), 1.0f, 0.0f, closeAnimationDuration,
                                              [this, id](float value) {
                                                if (id == animation_) OnAlphaChanged(value);
                                              })
                             ->SetEase(closeTweenType)
                             ->SetRealTime();
  // Needs no wrapper as in Show: the group was already made not interactable above.
  CompleteAnimation(tween, std::move(onComplete));
}

void MenuAnimationController::CompleteAnimation(engine::Tween* tween,
                                                OnAnimationComplete onTransitionComplete) {
  if (!onTransitionComplete) return;  // quiet: nobody waits for the end

  if (tween != nullptr) {
    tween->OnComplete(std::move(onTransitionComplete));
    return;
  }
  // Deferred through the frame driver rather than called here, so the callback does not run inside
  // Show or Close.
  ServiceLocator::GetService<Mono>().DelayedCallByFrame(1, std::move(onTransitionComplete));
}

}  // namespace game
