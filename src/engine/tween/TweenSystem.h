#pragma once

#include <memory>
#include <vector>

#include "engine/app/EngineSystem.h"

namespace engine {

class GameObject;
class Sequence;
class Tween;

namespace tween::detail {
struct Factory;
}

// Runs every tween at the animation step of the frame (after the routines, before
// LateUpdate) and owns the pool they live in. One of the engine's systems
// (engine/systems/EngineSystems.cpp); the functions of engine/tween/Tweens.h reach it through
// Engine::Get<TweenSystem>().
//
// A tween made during a frame is first shown at that frame's animation step; one made by a
// tween callback during the animation step waits for the next one. When an object is
// destroyed, every tween owned by it or moving its transform is killed first, without
// callbacks. Updating allocates nothing once the pool has grown to the number of tweens in use.
class TweenSystem final : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Tweens;

  TweenSystem();
  ~TweenSystem() override;

  void AnimationStep() override;
  void ObjectDestroyed(GameObject& object) override;

  // Kills every tween that belongs to `object` (owned by it or moving its transform),
  // sequence steps included; with `complete` each first writes its final value and runs
  // OnComplete. A sequence counts once, with its steps. Returns how many were killed.
  int Kill(const GameObject& object, bool complete = false);

  // Grows the pool so that `tweens` tweens and `sequences` sequences (steps included) can be
  // alive at once without the pool allocating. A tween that ended stays out of the pool until
  // the end of its frame, so a game that keeps restarting tweens needs some room above its peak.
  void Reserve(int tweens, int sequences = 0);

  // Tweens that run on their own (not as steps of a sequence) and have not ended.
  int activeCount() const;
  // Tween objects made so far, in use or pooled.
  int pooledObjectCount() const { return static_cast<int>(owned_.size()); }

 private:
  friend struct tween::detail::Factory;

  // A blank tween of the pool, running on its own from the current time.
  Tween* NewTween(GameObject* owner, float duration);
  Sequence* NewSequence(GameObject* owner);
  Tween* Grow();
  Sequence* GrowSequences();
  void Register(Tween& tween, GameObject* owner, float duration);
  void Advance(Tween& tween, double gameNow, double realNow);
  int KillWithin(Tween& tween, const GameObject& object, bool complete);
  void Release(Tween& tween);

  std::vector<std::unique_ptr<Tween>> owned_;
  std::vector<Tween*> freeTweens_;
  std::vector<Sequence*> freeSequences_;
  std::vector<Tween*> running_;  // tweens on their own, in creation order
  std::vector<Tween*> ended_;    // back to the pool once their last frame is over
};

}  // namespace engine
