#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace engine {
class CanvasGroup;
class Tween;
}  // namespace engine

namespace game {

// Fades a menu (or a part of one) in and out by animating the alpha of the canvas group on its
// own object, in real time, so that menus fade while the game's time scale is 0. The group is
// interactable only from the end of a fade-in until the next fade-out starts: a newer fade
// takes over from an older one that is still running, which then writes no more alpha and
// no longer opens the group (its completion callback still runs).
class MenuAnimationController : public engine::Component {
 public:
  using OnAnimationComplete = std::function<void()>;

  // Seconds of real time; the scene may change them and the eases.
  float showAnimationDuration = 0.2f;
  engine::Ease showTweenType = engine::Ease::OutSine;
  float closeAnimationDuration = 0.2f;
  engine::Ease closeTweenType = engine::Ease::OutSine;

  // Takes the canvas group on this object and makes it not interactable.
  void Awake() override;

  // Fades the group from 0 to 1, then runs `onComplete` (may be empty) and makes the group
  // interactable.
  void Show(OnAnimationComplete onComplete);
  // Makes the group not interactable and fades it from 1 to 0, then runs `onComplete` (may be
  // empty).
  void Close(OnAnimationComplete onComplete);

  float GetShowAnimationDuration() const { return showAnimationDuration; }
  float GetCloseAnimationDuration() const { return closeAnimationDuration; }

  // The group on this object; nullptr when the object has none (logged). Valid while it lives.
  engine::CanvasGroup* canvasGroup() const { return canvasGroup_; }

 private:
  // Does Awake's work if Show or Close come before it (the object has never been active).
  engine::CanvasGroup* Group();
  void OnAlphaChanged(float value);
  // The callback runs when `tween` completes; without a tween, at the end of this frame.
  void CompleteAnimation(engine::Tween* tween, OnAnimationComplete onTransitionComplete);

  engine::CanvasGroup* canvasGroup_ = nullptr;
  bool fetched_ = false;
  std::uint64_t animation_ = 0;  // the fade that may still write; older ones are ignored
};

}  // namespace game
