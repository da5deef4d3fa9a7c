#include "game/views/StarViewController.h"

#include <cmath>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/SceneRoot.h"
#include "game/model/GameData.h"
#include "game/views/BetterRotationScript.h"
#include "game/views/PlayerViewController.h"

namespace game {

namespace {

constexpr float kSpinDegreesPerSecond = 540.0f;
constexpr float kRingRadius = 0.3f;

}  // namespace

void StarViewController::Show() {
  ViewController::Show();
  GH_ASSERT(brs != nullptr, "StarViewController: the star template sets no BetterRotationScript");
  brs->rotateVector = engine::Vec3{0, kSpinDegreesPerSecond, 0};
}

void StarViewController::Reset() {
  // A star reset mid-flight (the level left early) must not go on moving in the pool.
  engine::tween::Kill(gameObject());
  ViewController::Reset();
}

// Times in seconds from the call. The grow runs on its own; the sequence places the rise at
// 0, the shrink at 0.5 and the settle at 0.33, so the settle takes over the position from the
// rise at 0.33 and the shrink and the settle both end at 0.83.
void StarViewController::FlyToCap(int count, engine::Expiry guard,
                                  std::function<void()> onComplete) {
  const GameData* data = SceneRoot::gameData();
  const PlayerViewController* player =
      data != nullptr && data->sessionData != nullptr ? data->sessionData->player : nullptr;
  engine::Transform& t = transform();
  // quiet: a star flown with no level's brush (a lone star in a view test) stays in place
  if (player != nullptr && player->starContainer != nullptr) {
    t.SetParent(player->starContainer, true);
  }
  t.SetLocalPosition(engine::Vec3{0, 0, 0});
  const float y0 = t.localPosition().y;

  // Ten slots 36 degrees apart in the upper ring; the lower ring is shifted by 9 degrees.
  const bool upper = count <= 9;
  const float theta = 36.0f * static_cast<float>(count) - (upper ? 90.0f : 81.0f);
  const float height = upper ? 0.1f : -0.1f;
  const float radians = theta * engine::math::kDegToRad;
  const engine::Vec3 slot{kRingRadius * std::cos(radians), height, kRingRadius * std::sin(radians)};

  engine::tween::Scale(t, engine::Vec3{2, 2, 2}, 0.5f)->SetEase(engine::Ease::OutBack);

  engine::Tween* rise =
      engine::tween::LocalMoveY(t, y0 + 1.5f, 0.5f)->SetEase(engine::Ease::OutQuad);
  // The star and an angle: small enough for the callback to hold without a heap block. The
  // tween dies with the star's transform, so the star outlives it.
  engine::Tween* shrink =
      engine::tween::Scale(t, engine::Vec3{0.5f, 0.5f, 0.5f}, 0.33f)->OnComplete([this, theta] {
        GH_ASSERT(brs != nullptr,
                  "StarViewController: the star template sets no BetterRotationScript");
        brs->rotateVector = engine::Vec3{0, 0, 0};
        transform().SetLocalEulerAngles(engine::Vec3{0, -theta, 0});
      });
  engine::Tween* settle = engine::tween::LocalMove(t, slot, 0.5f)->SetEase(engine::Ease::InCubic);
  if (onComplete) settle->OnComplete(std::move(onComplete), guard);

  engine::tween::NewSequence(gameObject())
      ->Insert(0.0f, rise)
      ->Insert(0.5f, shrink)
      ->Insert(0.33f, settle);
}

}  // namespace game
