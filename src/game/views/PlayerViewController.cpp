#include "game/views/PlayerViewController.h"

#include "engine/core/Assert.h"
#include "engine/haptics/HapticPattern.h"
#include "engine/paint/PaintSphere.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/Mono.h"
#include "game/core/SceneRoot.h"
#include "game/core/ServiceLocator.h"
#include "game/model/GameData.h"
#include "game/services/HapticService.h"
#include "game/views/MaterialManager.h"

namespace game {

namespace {

constexpr float kBent = 100.0f;  // blend-shape weight of fully bent bristles
constexpr float kFinishDelay = 0.2f;
constexpr float kFinishDuration = 1.5f;
constexpr float kFinishSpinDegrees = 720.0f;
constexpr float kFinishSinkY = -0.7f;

}  // namespace

void PlayerViewController::Link() {
  CharacterViewController::Link();
  gameElementType = GameElementType::PLAYER;
}

// In this order: the base show (fresh Agent at the current position), sparkle, bend, painter
// size, ragdoll off, cap and brush orientation, then the level's polish colour.
void PlayerViewController::Show() {
  CharacterViewController::Show();

  // The brush template sets every part; a missing one is a wiring mistake.
  GH_ASSERT(starSparkle != nullptr, "PlayerViewController: the brush template sets no starSparkle");
  GH_ASSERT(smr != nullptr, "PlayerViewController: the brush template sets no smr (bristles)");
  GH_ASSERT(painter != nullptr, "PlayerViewController: the brush template sets no painter");
  GH_ASSERT(cap != nullptr, "PlayerViewController: the brush template sets no cap");
  GH_ASSERT(nailBrush != nullptr, "PlayerViewController: the brush template sets no nailBrush");
  starSparkle->SetActive(false);
  gameData = SceneRoot::gameData();
  const ConfigData& config = ConfigOrDefaults(gameData);

  // Hopping starts with the brush resting bent on the first nail.
  smr->SetBlendShapeWeight(0, config.shouldHop ? kBent : 0.0f);
  painter->SetRadius(config.useSingleFinger ? 0.4f : 0.3f);

  SetRagdoll(false);

  cap->SetLocalEulerAngles(engine::Vec3{-90, 0, 0});
  nailBrush->SetRotation(engine::Quat{1, 0, 0, 0});

  SessionData* session = gameData != nullptr ? gameData->sessionData.get() : nullptr;
  const MaterialManager* materials = MaterialManager::Instance();
  GH_ASSERT(materials != nullptr, "PlayerViewController: the scene has no MaterialManager");
  GH_ASSERT(session != nullptr && gameData->playerData != nullptr,
            "PlayerViewController: the brush is shown without a level's records");
  session->nailColor = materials->GetRandomNailPaintColor(gameData->playerData->Level);
  painter->SetColor(session->nailColor);
  for (engine::MeshRenderer* renderer : brushMats) {
    renderer->material()->SetColor(session->nailColor);
  }
}

void PlayerViewController::Reset() {
  // Nothing of this level may move the brush once it is back in the pool.
  engine::tween::Kill(gameObject());
  GH_ASSERT(nailBrush != nullptr, "PlayerViewController: the brush template sets no nailBrush");
  engine::tween::Kill(nailBrush->gameObject());
  CharacterViewController::Reset();
}

void PlayerViewController::PlacePlayer(const engine::Vec3& position) {
  transform().SetPosition(position);
  _agent.position = position;
}

void PlayerViewController::BendBrush(float duration) { TweenBend(0.0f, kBent, duration); }

void PlayerViewController::StraightenBrush(float duration) { TweenBend(kBent, 0.0f, duration); }

void PlayerViewController::PaintAt(const engine::RaycastHit& hit) {
  GH_ASSERT(painter != nullptr, "PlayerViewController: the brush template sets no painter");
  painter->HandleHitPoint(false, 0, 1.0f, 0, hit.point, engine::math::LookRotation(-hit.normal));
}

void PlayerViewController::TweenBend(float from, float to, float duration) {
  engine::SkinnedMeshRenderer* renderer = smr;
  GH_ASSERT(renderer != nullptr, "PlayerViewController: the brush template sets no smr (bristles)");
  engine::tween::Value(gameObject(), from, to, duration, [renderer](float weight) {
    renderer->SetBlendShapeWeight(0, weight);
  })->SetEase(engine::Ease::Linear);
}

void PlayerViewController::Tilt(bool shouldTilt) {
  if (shouldTilt == isTilted) return;
  isTilted = shouldTilt;
  GH_ASSERT(animator != nullptr, "PlayerViewController: the brush template sets no animator");
  animator->SetTrigger(shouldTilt ? "Tilt" : "Reset");
}

void PlayerViewController::ChangeState(CharacterState newState) {
  CharacterViewController::ChangeState(newState);
  switch (newState) {
    case CharacterState::Finished: {
      // Each call schedules its own spin: two calls turn the brush twice as far. The spin is
      // this showing's: not the same pooled brush's once reset or reused by a later level.
      ServiceLocator::GetService<Mono>().DelayedCall(kFinishDelay, ShowingGuard(),
                                                     [this] { StartFinishSpin(); });
      break;
    }
    case CharacterState::Dead: {
      GH_ASSERT(gameData != nullptr && gameData->sessionData != nullptr,
                "PlayerViewController: the brush dies outside a level");
      gameData->sessionData->isLevelCompleted = false;
      SetRagdoll(true);
      // From here on the physics moves the brush, starting with the speed it had.
      rb->SetVelocity(_agent.velocity);  // SetRagdoll asserted it is set
      ServiceLocator::GetService<HapticService>().DoHaptic(engine::HapticType::Failure);
      break;
    }
    default:
      break;
  }
}

void PlayerViewController::StartFinishSpin() {
  GH_ASSERT(nailBrush != nullptr, "PlayerViewController: the brush template sets no nailBrush");
  engine::tween::LocalAxisRotate(*nailBrush, engine::Vec3{0, 1, 0}, kFinishSpinDegrees,
                                 kFinishDuration)
      ->SetEase(engine::Ease::InOutCubic);
  engine::tween::MoveY(transform(), kFinishSinkY, kFinishDuration)->SetEase(engine::Ease::OutCirc);
}

void PlayerViewController::SetRagdoll(bool on) {
  isRagdoll = on;
  GH_ASSERT(rb != nullptr, "PlayerViewController: the brush template sets no rb");
  rb->SetIsKinematic(!on);
  rb->SetUseGravity(on);

  for (engine::Collider* collider : ragdollColliders) collider->SetEnabled(on);
  for (engine::Collider* collider : kinematicColliders) collider->SetEnabled(!on);
}

}  // namespace game
