#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenDetail.h"

namespace engine {

namespace {

// Room for `size` entries, grown by doubling: a pool that grows one tween at a time must not
// move its lists with every tween.
template <typename T>
void MakeRoom(std::vector<T>& list, std::size_t size) {
  if (list.capacity() < size) list.reserve(std::max(size, 2 * list.capacity()));
}

}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

Tween* TweenSystem::Grow() {
  // The constructor is for the pool alone, so make_unique cannot reach it.
  owned_.push_back(std::unique_ptr<Tween>(new Tween()));
  MakeRoom(freeTweens_, owned_.size());
  MakeRoom(ended_, owned_.size());
  return owned_.back().get();
}

Sequence* TweenSystem::GrowSequences() {
  auto owned = std::unique_ptr<Sequence>(new Sequence());
  Sequence* sequence = owned.get();
  // Room for the few steps a sequence of the game has, kept when it goes back to the pool.
  sequence->steps_.reserve(4);
  owned_.push_back(std::move(owned));
  MakeRoom(freeSequences_, owned_.size());
  MakeRoom(ended_, owned_.size());
  return sequence;
}

void TweenSystem::Reserve(int tweens, int sequences) {
  for (int i = static_cast<int>(freeTweens_.size()); i < tweens; ++i) {
    freeTweens_.push_back(Grow());
  }
  for (int i = static_cast<int>(freeSequences_.size()); i < sequences; ++i) {
    freeSequences_.push_back(GrowSequences());
  }
  MakeRoom(running_, owned_.size());
}

Tween* TweenSystem::NewTween(GameObject* owner, float duration) {
  Tween* tween;
  if (freeTweens_.empty()) {
    tween = Grow();
  } else {
    tween = freeTweens_.back();
    freeTweens_.pop_back();
  }
  Register(*tween, owner, duration);
  return tween;
}

Sequence* TweenSystem::NewSequence(GameObject* owner) {
  Sequence* sequence;
  if (freeSequences_.empty()) {
    sequence = GrowSequences();
  } else {
    sequence = freeSequences_.back();
    freeSequences_.pop_back();
  }
  Register(*sequence, owner, 0);
  sequence->kind_ = Tween::Kind::Group;
  return sequence;
}

void TweenSystem::Register(Tween& tween, GameObject* owner, float duration) {
  GH_ASSERT(owner == nullptr || owner->scene() != nullptr,
            "a tween's owner must be an object of the scene (a detached object is never "
            "reported destroyed)");
  if (!(duration >= 0)) {
    Log::Warning("Tween duration " + std::to_string(duration) + " is not a time; using 0");
    duration = 0;
  }
  tween.state_ = Tween::State::Waiting;
  tween.owner_ = owner;
  tween.duration_ = duration;
  tween.createdGameTime_ = Time::timeAsDouble();
  tween.createdRealTime_ = Time::State().unscaledTime;
  running_.push_back(&tween);
}

void TweenSystem::AnimationStep() {
  const std::uint64_t frame = Time::frameCount();

  // Back to the pool: tweens that ended in an earlier frame. Until then a Tween* that a caller
  // still holds reads as ended instead of as some other tween.
  std::size_t kept = 0;
  for (Tween* tween : ended_) {
    if (tween->endFrame_ < frame) {
      Release(*tween);
    } else {
      ended_[kept++] = tween;
    }
  }
  ended_.resize(kept);

  // Tweens made by callbacks during this pass (pushed past `count`) wait for the next step.
  const double gameNow = Time::timeAsDouble();
  const double realNow = Time::State().unscaledTime;
  const std::size_t count = running_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween* tween = running_[i];
    if (tween->sequence_ != nullptr || !tween->IsActive()) continue;
    Advance(*tween, gameNow, realNow);
  }

  // Ended tweens leave the running list, and so do tweens taken into a sequence.
  kept = 0;
  for (Tween* tween : running_) {
    if (tween->sequence_ != nullptr) continue;
    if (tween->HasEnded()) {
      ended_.push_back(tween);
    } else {
      running_[kept++] = tween;
    }
  }
  running_.resize(kept);
}

void TweenSystem::Advance(Tween& tween, double gameNow, double realNow) {
  const double elapsed =
      (tween.realTime_ ? realNow - tween.createdRealTime_ : gameNow - tween.createdGameTime_) -
      tween.delay_;
  if (tween.state_ == Tween::State::Waiting) {
    if (elapsed < -kTimeSlack) return;
    tween.Begin();
    if (tween.HasEnded()) return;
  }
  if (elapsed >= tween.duration_ - kTimeSlack) {
    tween.Finish();
  } else {
    tween.Apply(static_cast<float>(elapsed > 0 ? elapsed : 0));
  }
}

void TweenSystem::ObjectDestroyed(GameObject& object) { Kill(object, false); }

int TweenSystem::Kill(const GameObject& object, bool complete) {
  // Index loop up to the current end: OnComplete callbacks of a completing kill may make new
  // tweens, which are left alone.
  int killed = 0;
  const std::size_t count = running_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween* tween = running_[i];
    if (tween->sequence_ != nullptr || !tween->IsActive()) continue;
    killed += KillWithin(*tween, object, complete);
  }
  return killed;
}

int TweenSystem::KillWithin(Tween& tween, const GameObject& object, bool complete) {
  if (!tween.IsActive()) return 0;
  if (tween.BelongsTo(object)) {
    tween.Kill(complete);
    return 1;
  }
  if (tween.kind_ != Tween::Kind::Group) return 0;
  auto& sequence = static_cast<Sequence&>(tween);
  int killed = 0;
  for (std::size_t i = 0; i < sequence.steps_.size(); ++i) {
    killed += KillWithin(*sequence.steps_[i].tween, object, complete);
  }
  return killed;
}

int TweenSystem::activeCount() const {
  int count = 0;
  for (const Tween* tween : running_) {
    if (tween->sequence_ == nullptr && tween->IsActive()) ++count;
  }
  return count;
}

void TweenSystem::Release(Tween& tween) {
  if (tween.kind_ == Tween::Kind::Group) {
    auto& sequence = static_cast<Sequence&>(tween);
    for (const Sequence::Step& step : sequence.steps_) Release(*step.tween);
    sequence.Reset();
    freeSequences_.push_back(&sequence);
  } else {
    tween.Reset();
    freeTweens_.push_back(&tween);
  }
}

}  // namespace engine
