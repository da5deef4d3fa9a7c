#pragma once

#include "game/model/CharacterState.h"
#include "game/views/Agent.h"
#include "game/views/GameElementViewController.h"

namespace engine {
class Animator;
}

namespace game {

struct GameData;

// A moving character: its state, the animator that receives the state triggers, and its motion
// record. Link switches it to Idle (through the virtual ChangeState); Show gives it a fresh
// Agent at its current world position, facing its forward direction, with zero velocity.
class CharacterViewController : public GameElementViewController {
 public:
  void Link() override;
  void Show() override;
  // Stores the state and sends its animator trigger: Idle "Idle", Running "Run", Finished
  // "Idle", Pose "Pose1" or "Pose2" (even chance), Dead and Respawn none.
  virtual void ChangeState(CharacterState newState);

  CharacterState GetCharacterState() const { return characterState; }
  // The current motion record; replaced at every Show.
  Agent& agent() { return _agent; }
  const Agent& agent() const { return _agent; }

  engine::Animator* animator = nullptr;  // set by the scene template

 protected:
  CharacterState characterState = CharacterState::Idle;
  GameData* gameData = nullptr;  // cached from the scene root by Link
  Agent _agent;
};

}  // namespace game
