#pragma once

#include <vector>

#include "game/views/CharacterViewController.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class PaintSphere;
class Rigidbody;
struct RaycastHit;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game {

// The player's nail-polish brush. The controllers move it through its Agent and call it to
// place the brush, bend and straighten the bristles, tilt, and switch its state; it gives the
// brush the level's polish colour and carries the cap where the perfect stars gather.
class PlayerViewController : public CharacterViewController {
 public:
  void Link() override;
  // Prepares the brush for a level: fresh Agent, sparkle hidden, bristles bent in the hop mode
  // (straight otherwise), painter radius 0.4 for single fingers (0.3 for hands), ragdoll off,
  // cap and brush orientation reset, and the level's polish colour picked and applied.
  void Show() override;
  // The base reset; tweens still running on the brush (bend, finish spin and sink) stop.
  void Reset() override;
  // Switches state; Finished also schedules (after 0.2 s) a 720-degree spin of `nailBrush` and
  // a sink to world y -0.7 over 1.5 s; Dead clears the level's completion, turns the ragdoll
  // on with the Agent's velocity, and plays the failure haptic.
  void ChangeState(CharacterState newState) override;

  // World position of the brush and of its Agent.
  void PlacePlayer(const engine::Vec3& position);
  // Blend shape 0 from 0 to 100 (bend) or 100 to 0 (straighten) over `duration` seconds.
  void BendBrush(float duration);
  void StraightenBrush(float duration);
  // Paints with the brush's sphere where `hit` touched a surface: not a preview, priority 0,
  // pressure 1, seed 0, turned to look into the surface (along the reversed hit normal).
  void PaintAt(const engine::RaycastHit& hit);
  // Fires "Tilt" (true) or "Reset" (false) when the tilt changes.
  void Tilt(bool shouldTilt);

  bool IsRagdoll() const { return isRagdoll; }
  bool IsTilted() const { return isTilted; }

  // ---- Set by the scene template ----
  engine::PaintSphere* painter = nullptr;
  engine::SkinnedMeshRenderer* smr = nullptr;  // blend shape 0: the bend of the bristles
  std::vector<engine::Collider*> ragdollColliders;
  std::vector<engine::Collider*> kinematicColliders;
  engine::Rigidbody* rb = nullptr;
  engine::Transform* nailBrush = nullptr;        // the part that spins at the finish
  std::vector<engine::MeshRenderer*> brushMats;  // take the polish colour
  engine::Transform* top = nullptr;              // followed by the play camera
  engine::Transform* starContainer = nullptr;    // new stars fly into it
  engine::Transform* cap = nullptr;              // turned as stars arrive
  engine::GameObject* starSparkle = nullptr;     // hidden when the brush is shown

 private:
  void SetRagdoll(bool on);
  void StartFinishSpin();
  // A linear tween of blend shape 0 (the bend) from `from` to `to` over `duration` seconds.
  void TweenBend(float from, float to, float duration);

  bool isTilted = false;
  bool isRagdoll = false;
};

}  // namespace game
